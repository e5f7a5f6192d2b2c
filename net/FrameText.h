// Text forms of connection bytes for operators and debugging captures: one line per packet.
#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IClock;
class TPathResolver;
class TWireAlphabet;

/// Runs raw connection bytes through a packet receiver, in socket-sized reads, and gives one line
/// "seq=<decimal> flags=<A>,<B> payload=<lower-case hex>\n" per queued packet. Packets shorter than
/// their 8-byte header have no sequence number to show and are left out.
std::string FramesToLines(const std::vector<uint8_t>& raw, const TWireAlphabet& alphabet,
    TPathResolver& resolver, const IClock& clock);

/// Reads lines "seq=<decimal> payload=<hex>" (empty lines are skipped) and gives the framed, encoded
/// bytes of their packets with flags 0 and 0. The error names the first malformed line.
TResult<std::vector<uint8_t>> LinesToFrames(std::string_view text, const TWireAlphabet& alphabet);

} // namespace kesto
