// Integer synthesis of the demo sounds: square and triangle voices with linear envelopes, and noise.
#include "tools/DemoSounds.h"

#include "tools/DemoCanvas.h"
#include "tools/DemoFiles.h"
#include "tools/WaveWriter.h"

#include <algorithm>
#include <vector>

namespace kesto {

namespace {

    // Turns lists of timed notes into 16-bit samples and passes the encoded waves to the file
    // writer. The short effects spell their notes out, while the two music pieces get theirs from
    // Tune; both kinds go through Wave, which has Render mix the notes and then encodes the
    // result. Render seeds a generator of its own on every call, so the noise in one sound does
    // not depend on which sounds were made before it.
    constexpr uint32_t kRate = 22050;

    enum class TVoice { Square, Triangle, Noise };

    // Notes are written as positional initialisers throughout, so the order of these fields must
    // not change.
    struct TNote {
        int32_t Start = 0; ///< in milliseconds
        int32_t Length = 0; ///< in milliseconds
        int32_t StartHz = 440;
        int32_t EndHz = 440; ///< the pitch glides linearly to this
        // Multiplied by the note's length in samples in 32 bits, so that product must stay below
        // 2^31.
        int32_t Volume = 8000; ///< peak amplitude
        TVoice Voice = TVoice::Square;
    };

    int32_t Samples(int32_t milliseconds)
    {
        // Widened to 64 bits because a 32-bit product would overflow beyond about 97 seconds.
        // Fractions are dropped: 25 ms gives 551 samples, not 551.25.
        return static_cast<int32_t>(int64_t { milliseconds } * kRate / 1000);
    }

    /// The voice's value at a 16-bit phase, -32768 .. 32767.
    int32_t Shape(TVoice voice, uint32_t phase, TDemoRandom& random)
    {
        switch (voice) {
        case TVoice::Square:
            return phase < 32768 ? 32767 : -32768;
        case TVoice::Triangle:
            // Rises from -32768 at phase 0 to 32766 at 32767, then falls from 32767 at 32768 back
            // to -32767 at 65535, so the wrap makes no jump.
            return phase < 32768 ? static_cast<int32_t>(phase) * 2 - 32768
                                 : 98303 - static_cast<int32_t>(phase) * 2;
        // Ignores the phase, so a noise note's pitch has no effect on its sound.
        case TVoice::Noise:
            return static_cast<int32_t>(random.Next(65536)) - 32768;
        }
        return 0;
    }

    /// Adds the notes into a buffer of `milliseconds`, with a short attack and a linear decay.
    std::vector<int16_t> Render(const std::vector<TNote>& notes, int32_t milliseconds, uint32_t seed)
    {
        // Sums in 32 bits, so overlapping notes can exceed the 16-bit range until the final clamp.
        std::vector<int32_t> mix(static_cast<size_t>(Samples(milliseconds)), 0);
        TDemoRandom random(seed);
        for (const TNote& note : notes) {
            // At least one sample, since the length is a divisor below.
            int32_t start = Samples(note.Start), length = std::max(Samples(note.Length), 1);
            // An eighth of the note but at most 8 ms (176 samples); the added 1 keeps the divisor
            // above zero. The 551 samples of a 25 ms note get an attack of 69.
            int32_t attack = std::min(length / 8, Samples(8)) + 1;
            uint32_t phase = 0;
            // A note that runs past the end of the buffer is cut off there.
            for (int32_t i = 0; i < length && start + i < static_cast<int32_t>(mix.size()); ++i) {
                // For 2400 to 1800 Hz over 551 samples, sample 275 has 2400 - 299 = 2101 Hz.
                int32_t hz
                    = note.StartHz + static_cast<int32_t>(int64_t { note.EndHz - note.StartHz } * i / length);
                // One cycle is 65536 phase steps: 440 Hz advances 1307 a sample. The unsigned
                // product wraps from 65536 Hz upwards.
                phase = (phase + static_cast<uint32_t>(hz) * 65536u / kRate) & 0xFFFF;
                int32_t envelope = i < attack ? note.Volume * i / attack
                                              : note.Volume * (length - i) / (length - attack + 1);
                // Shape / 32 lies within -1024 .. 1023, so dividing by 1024 after the
                // multiplication leaves a peak of about the envelope.
                mix[static_cast<size_t>(start + i)]
                    += Shape(note.Voice, phase, random) / 32 * envelope / 1024;
            }
        }
        std::vector<int16_t> samples;
        for (int32_t value : mix)
            samples.push_back(static_cast<int16_t>(std::clamp(value, -32767, 32767)));
        return samples;
    }

    std::vector<uint8_t> Wave(const std::vector<TNote>& notes, int32_t milliseconds, uint32_t seed = 1)
    {
        return EncodeWave(Pcm16Format(1, kRate), Render(notes, milliseconds, seed));
    }

    /// A pentatonic tune of eighth notes over a bass line, repeated `bars` times.
    std::vector<TNote> Tune(
        const std::vector<int32_t>& melody, const std::vector<int32_t>& bass, int32_t bars, int32_t beat)
    {
        // A melody entry of 0 is a rest. Each melody note lasts two beats and so overlaps the
        // next, while the bass notes split the bar evenly: 16 beats of 250 ms with four bass notes
        // give 1000 ms each.
        std::vector<TNote> notes;
        int32_t barLength = static_cast<int32_t>(melody.size()) * beat;
        for (int32_t bar = 0; bar < bars; ++bar) {
            int32_t at = bar * barLength;
            for (size_t i = 0; i < melody.size(); ++i)
                if (melody[i] > 0)
                    notes.push_back({ at + static_cast<int32_t>(i) * beat, beat * 2, melody[i], melody[i],
                        5000, TVoice::Triangle });
            for (size_t i = 0; i < bass.size(); ++i)
                notes.push_back({ at
                        + static_cast<int32_t>(i) * barLength / static_cast<int32_t>(bass.size()),
                    barLength / static_cast<int32_t>(bass.size()), bass[i], bass[i], 1800, TVoice::Square });
        }
        return notes;
    }

} // namespace

void WriteDemoSounds(TDemoFiles& files)
{
    std::vector<TWaveLibSound> sounds {
        { "click.wav", Wave({ { 0, 25, 2400, 1800, 9000, TVoice::Square } }, 30) },
        { "hit.wav",
            Wave({ { 0, 120, 180, 60, 12000, TVoice::Noise }, { 0, 90, 110, 50, 9000, TVoice::Square } }, 130,
                2) },
        { "step.wav", Wave({ { 0, 45, 300, 200, 6000, TVoice::Noise } }, 50, 3) },
        { "magic.wav",
            Wave({ { 0, 400, 500, 1800, 7000, TVoice::Triangle },
                     { 100, 300, 750, 2400, 4000, TVoice::Triangle } },
                420) },
        { "bell.wav",
            Wave({ { 0, 700, 1320, 1320, 8000, TVoice::Triangle },
                     { 0, 500, 2640, 2640, 3000, TVoice::Triangle } },
                720) },
        { "die.wav", Wave({ { 0, 500, 400, 90, 9000, TVoice::Square } }, 520) },
        { "pickup.wav",
            Wave({ { 0, 60, 880, 880, 7000, TVoice::Square }, { 60, 90, 1320, 1320, 7000, TVoice::Square } },
                160) },
        { "water.wav", Wave({ { 0, 900, 800, 600, 2500, TVoice::Noise } }, 900, 4) },
    };
    files.Encoded("wav/effect.brw", EncodeWaveLibrary(sounds));
    // Logon: a calm tune in D pentatonic; village: a brighter one in G.
    files.Bytes("wav/logon.wav",
        Wave(Tune({ 587, 659, 740, 880, 740, 659, 587, 0, 494, 587, 659, 587, 494, 440, 494, 0 },
                 { 147, 110, 123, 98 }, 2, 250),
            8000));
    files.Bytes("wav/village.wav",
        Wave(Tune({ 784, 880, 988, 784, 659, 784, 880, 0, 587, 659, 784, 659, 587, 494, 587, 0 },
                 { 196, 147, 165, 131 }, 2, 200),
            6400));
}

} // namespace kesto
