// Procedural humanoids and monsters in 8 directions.
//
// Humanoid frame numbers: group * 500 + image. Group 0 holds the postures (per direction d, images
// d * 10 + k: 0 stand, 1 breathing, 2..5 walk, 6 sitting, 7 lying, 8 sitting and breathing), group 1 the
// attack (d * 3 + 0..2), group 2 sitting down (d * 2 + 0..1), group 3 dying (d * 3 + 0..2), group 4 the
// greeting (d * 2 + 0..1), group 5 the bow of action 51 (d * 3 + 0..2). Every layer library of a group
// holds the same images at the same offsets, so the layers line up when an actor composes them.
#include "tools/DemoActors.h"

#include "gfx/A2Color.h"
#include "tools/AnimationScriptWriter.h"
#include "tools/DemoCanvas.h"
#include "tools/DemoFiles.h"

#include <array>
#include <functional>
#include <string>

namespace kesto {

namespace {

    // Draws the demo humanoids and monsters from simple shapes and writes their image libraries
    // and animation scripts. For a humanoid frame, a pose and a direction become a TSkeleton, from
    // which DrawFigure paints one layer; body, clothes and hair line up because they start from
    // the same skeleton. GroupFrames fixes the image order in the libraries, and the scripts
    // compute image numbers from that same order. Monsters take a shorter path, with one pose
    // table shared by two drawing functions. WriteDemoActors runs it all and hands the results to
    // TDemoFiles.
    constexpr int32_t kGroups = 6;
    constexpr int32_t kFrameWidth = 48;
    constexpr int32_t kFrameHeight = 72;
    /// The feet stand at this row; the actor's reference point lies 24 pixels above the feet.
    constexpr int32_t kFeetRow = 68;
    constexpr int32_t kCentre = kFrameWidth / 2;

    enum class TLayer { Body, Clothes, Hair };

    // The default pose stands upright. Bob and Drop move hips, shoulders and head but not the
    // feet, so a Drop without Sit shortens the legs.
    struct TPose {
        int32_t Stride = 0; ///< -2..2: legs apart along the walking direction
        int32_t Bob = 0; ///< body raised by this many pixels
        int32_t Drop = 0; ///< body lowered (crouching, sitting)
        bool Sit = false;
        int32_t Reach = 0; ///< 0..3: the near arm punches forward
        int32_t Wave = 0; ///< 0 none, 1 or 2: the right hand raised, in two positions
        int32_t Lean = 0; ///< bowing forward
    };

    // The default colours are the male look, so kMale sets nothing and kFemale names what differs.
    struct TLook {
        bool Female = false;
        uint16_t Skin = A2RGB(29, 22, 16);
        uint16_t Shirt = A2RGB(5, 10, 22);
        uint16_t Legs = A2RGB(11, 8, 5);
        uint16_t Shoes = A2RGB(6, 4, 2);
        uint16_t Hair = A2RGB(9, 5, 2);
    };

    const TLook kMale {};
    const TLook kFemale { .Female = true,
        .Skin = A2RGB(30, 24, 19),
        .Shirt = A2RGB(23, 6, 9),
        .Legs = A2RGB(20, 5, 8),
        .Shoes = A2RGB(10, 3, 4),
        .Hair = A2RGB(4, 3, 4) };

    const uint16_t kEye = A2RGB(3, 2, 2);

    /// How a direction faces the viewer.
    struct TView {
        int32_t Side = 0; ///< +1 facing right, -1 facing left, 0 straight toward or away from the viewer
        bool Front = false; ///< the face is visible
        bool Profile = false; ///< seen exactly from the side
        int32_t HalfWidth = 8; ///< half the width of the torso
    };

    // Directions run clockwise from 0, facing away, to 4, facing the viewer. So 3 gives Side 1,
    // Front and a half width of 7, while 6 gives Side -1, Profile and 5.
    TView ViewOf(int32_t direction)
    {
        TView view;
        view.Side = direction >= 1 && direction <= 3 ? 1 : direction >= 5 ? -1 : 0;
        view.Front = direction >= 3 && direction <= 5;
        view.Profile = direction == 2 || direction == 6;
        view.HalfWidth = view.Side == 0 ? 8 : view.Profile ? 5 : 7;
        return view;
    }

    /// Draws a shape twice: grown by one pixel in a dark edge colour, then itself, so the parts read
    /// apart from one another and from the ground.
    void Outlined(TDemoCanvas& canvas, uint16_t color,
        const std::function<void(TDemoCanvas&, int32_t, uint16_t)>& shape)
    {
        // The edge must come first: the shape itself then covers all but a rim of one pixel.
        shape(canvas, 1, ShiftColor(color, -9));
        shape(canvas, 0, color);
    }

    // The width grows on both sides, so a limb of thickness 4 gets an edge line of thickness 6.
    void Limb(TDemoCanvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness,
        uint16_t color)
    {
        Outlined(canvas, color, [&](TDemoCanvas& c, int32_t grow, uint16_t colour) {
            c.Line(x0, y0, x1, y1, colour, thickness + 2 * grow);
        });
    }

    void Blob(TDemoCanvas& canvas, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t color)
    {
        Outlined(canvas, color, [&](TDemoCanvas& c, int32_t grow, uint16_t colour) {
            c.FillEllipse(cx, cy, rx + grow, ry + grow, colour);
        });
    }

    void Box(TDemoCanvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height, uint16_t color)
    {
        Outlined(canvas, color, [&](TDemoCanvas& c, int32_t grow, uint16_t colour) {
            c.FillRect(left - grow, top - grow, width + 2 * grow, height + 2 * grow, colour);
        });
    }

    /// Where the parts of a figure lie for one pose and direction.
    struct TSkeleton {
        // In the arrays index 0 is the limb on the left of the canvas and 1 the one on the right,
        // as seen from the front or behind. In profile the pairs lie almost on top of each other,
        // and Near tells which one is painted last.
        int32_t Hip = 46;
        int32_t Shoulder = 28;
        int32_t HeadX = kCentre;
        int32_t HeadY = 15;
        std::array<int32_t, 2> FootX {};
        std::array<int32_t, 2> FootY {};
        std::array<int32_t, 2> KneeX {};
        std::array<int32_t, 2> KneeY {};
        std::array<int32_t, 2> ShoulderX {};
        std::array<int32_t, 2> HandX {};
        std::array<int32_t, 2> HandY {};
        int32_t Near = 1; ///< the arm and leg drawn in front of the torso
    };

    // Reads s.Hip, so Place must have set it before.
    void PlaceLegs(TSkeleton& s, const TView& view, const TPose& pose)
    {
        for (int32_t i = 0; i < 2; ++i) {
            int32_t sign = i == 0 ? -1 : 1;
            int32_t hipX = kCentre + (view.Profile ? 0 : sign * 3);
            if (pose.Sit) {
                // In profile both knees point 10 pixels ahead, and the feet lie 9 and 11 ahead so
                // that both can be seen. In other views knees and feet spread to either side.
                s.KneeX[i] = view.Profile ? kCentre + view.Side * 10 : hipX + sign * 5;
                s.KneeY[i] = s.Hip + 3;
                s.FootX[i] = view.Profile ? kCentre + view.Side * (9 + 2 * i) : hipX + sign * 2;
                s.FootY[i] = kFeetRow - 1;
                continue;
            }
            // Walking: along the facing direction in a side view, lifting the feet in turn otherwise.
            int32_t stride = pose.Stride * (i == 0 ? 1 : -1);
            // The two legs get opposite strides. With Stride 2 in direction 2 the feet move by +6
            // and -6, to x = 30 and 18; a diagonal view uses 4 instead of 6, and a straight view
            // none.
            int32_t along = view.Side == 0 ? 0 : view.Side * stride * (view.Profile ? 3 : 2);
            s.FootX[i] = hipX + along;
            // Outside the profile the leg with the positive stride is lifted. Stride 2 puts one
            // foot at 67 - 4 = 63 while the other stays at 67.
            s.FootY[i] = kFeetRow - 1 - (view.Profile ? 0 : std::max(stride, 0) * 2);
            // The knee lies halfway between hip and foot, which keeps a walking leg straight.
            s.KneeX[i] = (hipX + s.FootX[i]) / 2;
            s.KneeY[i] = (s.Hip + s.FootY[i]) / 2;
        }
    }

    void PlaceArms(TSkeleton& s, const TView& view, const TPose& pose)
    {
        // A figure facing left shows its left-hand index 0 in front; in the remaining views 1 is
        // used.
        s.Near = view.Side < 0 ? 0 : 1;
        for (int32_t i = 0; i < 2; ++i) {
            int32_t sign = i == 0 ? -1 : 1;
            // In profile the near shoulder sits on the centre line and the far one 2 pixels behind
            // it.
            s.ShoulderX[i] = view.Profile ? kCentre - view.Side * (i == s.Near ? 0 : 2)
                                          : kCentre + sign * (view.HalfWidth + 2);
            // Has the opposite sign to the stride in PlaceLegs, so an arm swings against the leg
            // of the same index.
            int32_t swing = pose.Stride * (i == 0 ? -1 : 1);
            s.HandX[i] = s.ShoulderX[i] + (view.Side == 0 ? sign : view.Side * swing * 2);
            // Seen straight on, a swing shows as a change of height: with Stride 2 the hands hang
            // 18 and 14 pixels below the shoulder.
            s.HandY[i] = s.Shoulder + 16 - (view.Side == 0 ? swing : 0);
        }
        // Replaces the swing of the near arm. In side views Reach 3 puts the hand 4 + 12 = 16
        // pixels forward and 1 below the shoulder; seen straight on it stays in line and only its
        // height changes.
        if (pose.Reach > 0) {
            int32_t arm = s.Near;
            int32_t forward = view.Side == 0 ? 0 : view.Side * (4 + pose.Reach * 4);
            s.HandX[arm] = s.ShoulderX[arm] + forward;
            s.HandY[arm] = s.Shoulder + (view.Side == 0 ? 10 + pose.Reach * 2 : 4 - pose.Reach);
        }
        // Comes last and uses index 1 in every direction, so it overrides swing and reach for that
        // arm. The two waves differ just in x, by 2 or 7 pixels.
        if (pose.Wave > 0) {
            s.HandX[1] = s.ShoulderX[1] + (pose.Wave == 1 ? 2 : 7);
            s.HandY[1] = s.Shoulder - 16;
        }
    }

    // Rows count downward, so a lift is subtracted: Drop 13 moves the hip from 46 to 59. Lean
    // lowers the head twice as far as the shoulders and pushes it forward in side views. Legs and
    // arms come last because they build on Hip and Shoulder.
    TSkeleton Place(const TView& view, const TPose& pose)
    {
        TSkeleton s;
        int32_t lift = pose.Bob - pose.Drop;
        s.Hip = 46 - lift;
        s.Shoulder = 28 - lift + pose.Lean;
        s.HeadY = 15 - lift + pose.Lean * 2;
        s.HeadX = kCentre + view.Side * (1 + pose.Lean);
        PlaceLegs(s, view, pose);
        PlaceArms(s, view, pose);
        return s;
    }

    // The elbow is the midpoint of shoulder and hand, so the arm is straight, and the hand is
    // painted over its end. The body layer passes skin as the sleeve colour.
    void DrawArm(TDemoCanvas& canvas, const TSkeleton& s, int32_t arm, uint16_t sleeve, uint16_t skin)
    {
        int32_t elbowX = (s.ShoulderX[arm] + s.HandX[arm]) / 2, elbowY = (s.Shoulder + s.HandY[arm]) / 2;
        Limb(canvas, s.ShoulderX[arm], s.Shoulder + 1, elbowX, elbowY, 4, sleeve);
        Limb(canvas, elbowX, elbowY, s.HandX[arm], s.HandY[arm], 3, sleeve);
        Blob(canvas, s.HandX[arm], s.HandY[arm], 2, 2, skin);
    }

    void DrawLeg(TDemoCanvas& canvas, const TSkeleton& s, int32_t leg, uint16_t color, uint16_t shoes)
    {
        // The skeleton keeps no hip column, so it is derived from the knee: more than 1 pixel off
        // the centre takes the hip 3 pixels out on that side. A knee at 27 starts from 27, one at
        // 24 from the centre.
        int32_t hipX = s.KneeX[leg] < kCentre - 1 ? kCentre - 3
            : s.KneeX[leg] > kCentre + 1          ? kCentre + 3
                                                  : kCentre;
        Limb(canvas, hipX, s.Hip, s.KneeX[leg], s.KneeY[leg], 5, color);
        Limb(canvas, s.KneeX[leg], s.KneeY[leg], s.FootX[leg], s.FootY[leg] - 2, 5, color);
        // A shoe colour of 0 means bare feet, as in the body layer.
        if (shoes != 0)
            Blob(canvas, s.FootX[leg], s.FootY[leg], 3, 2, shoes);
    }

    void DrawTorso(TDemoCanvas& canvas, const TSkeleton& s, const TView& view, uint16_t color)
    {
        int32_t hw = view.HalfWidth;
        // The odd width 2 * hw + 1 keeps the torso symmetric about the centre column; the ellipse
        // then rounds off the shoulders.
        Box(canvas, kCentre - hw, s.Shoulder, 2 * hw + 1, s.Hip - s.Shoulder + 2, color);
        Blob(canvas, kCentre, s.Shoulder + 1, hw, 3, color);
    }

    void DrawFace(TDemoCanvas& canvas, const TSkeleton& s, const TView& view)
    {
        if (!view.Front && !view.Profile)
            return;
        if (view.Profile) {
            canvas.FillRect(s.HeadX + view.Side * 3, s.HeadY, 2, 2, kEye);
            // The shade is taken from the canvas at the centre of the head, so the head must
            // already be painted when DrawFace runs.
            canvas.Plot(s.HeadX + view.Side * 7, s.HeadY + 2, ShiftColor(canvas.At(s.HeadX, s.HeadY), -6));
            return;
        }
        int32_t shift = view.Side * 2;
        canvas.FillRect(s.HeadX - 4 + shift, s.HeadY, 2, 2, kEye);
        canvas.FillRect(s.HeadX + 2 + shift, s.HeadY, 2, 2, kEye);
        canvas.FillRect(s.HeadX - 1 + shift, s.HeadY + 4, 3, 1, ShiftColor(canvas.At(s.HeadX, s.HeadY), -8));
    }

    /// Hair: a cap above the eyes seen from the front, the whole head from behind, the back half of the
    /// head in profile; long hair falls to the shoulders.
    void DrawHair(TDemoCanvas& canvas, const TSkeleton& s, const TView& view, const TLook& look)
    {
        // In profile the ellipse is moved 4 pixels away from the facing side, which leaves the
        // face free.
        if (view.Profile)
            Blob(canvas, s.HeadX - view.Side * 4, s.HeadY - 2, 5, 7, look.Hair);
        else if (view.Front)
            Blob(canvas, s.HeadX, s.HeadY - 5, 8, 3, look.Hair);
        else
            Blob(canvas, s.HeadX - view.Side, s.HeadY - 1, 8, 8, look.Hair);
        // The crown is added in every view and closes the gap above the shape drawn before it.
        Blob(canvas, s.HeadX, s.HeadY - 6, 7, 3, look.Hair);
        if (!look.Female)
            return;
        // From behind and in profile one block of hair falls behind the head. From the front two
        // narrow strands run down beside the face, so that it stays visible.
        if (!view.Front)
            Box(canvas, s.HeadX - 6 - view.Side * 3, s.HeadY, view.Profile ? 8 : 13, 14, look.Hair);
        else
            for (int32_t side : { -1, 1 })
                Box(canvas, s.HeadX + side * 7 - 2 + view.Side, s.HeadY - 2, 4, 14, look.Hair);
    }

    /// The whole figure as one layer draws it: the body is skin from head to feet, the clothes cover
    /// torso, arms and legs (leaving hands, face and neck), the hair covers the head from behind.
    void DrawFigure(
        TDemoCanvas& canvas, TLayer layer, const TLook& look, int32_t direction, const TPose& pose)
    {
        // The parts are painted from back to front: far arm, legs, skirt, torso, near arm, then
        // neck and head. Changing this order changes what hides what.
        TView view = ViewOf(direction);
        TSkeleton s = Place(view, pose);
        int32_t far = 1 - s.Near;
        bool body = layer == TLayer::Body;
        uint16_t top = body ? look.Skin : look.Shirt;
        // The female clothes layer draws the legs in skin colour too, because the dress ends above
        // the feet.
        uint16_t legs = body ? look.Skin : look.Female ? look.Skin : look.Legs;
        uint16_t shoes = body ? 0 : look.Shoes;
        // Hair leaves early but uses the same skeleton, so it follows the head through bows and
        // crouches.
        if (layer == TLayer::Hair) {
            DrawHair(canvas, s, view, look);
            return;
        }
        DrawArm(canvas, s, far, top, look.Skin);
        DrawLeg(canvas, s, far, legs, shoes);
        DrawLeg(canvas, s, s.Near, legs, shoes);
        if (!body && look.Female) {
            // A dress: a skirt widening from the waist to the knees.
            int32_t hem = std::min(s.Hip + 12, kFeetRow - 6);
            // The skirt is a trapezoid made of two triangles that share the diagonal from the
            // upper left to the lower right corner, below a waistband of two rows.
            Outlined(canvas, look.Shirt, [&](TDemoCanvas& c, int32_t grow, uint16_t colour) {
                c.FillTriangle(kCentre - view.HalfWidth - grow, s.Hip - 6, kCentre + view.HalfWidth + grow,
                    s.Hip - 6, kCentre, s.Hip - 6, colour);
                c.FillRect(kCentre - view.HalfWidth - 1 - grow, s.Hip - 6, 2 * view.HalfWidth + 3 + 2 * grow,
                    2, colour);
                c.FillTriangle(kCentre - view.HalfWidth - 1 - grow, s.Hip - 5,
                    kCentre + view.HalfWidth + 1 + grow, s.Hip - 5, kCentre + view.HalfWidth + 5 + grow,
                    hem + grow, colour);
                c.FillTriangle(kCentre - view.HalfWidth - 1 - grow, s.Hip - 5,
                    kCentre - view.HalfWidth - 5 - grow, hem + grow, kCentre + view.HalfWidth + 5 + grow,
                    hem + grow, colour);
            });
        }
        DrawTorso(canvas, s, view, top);
        // The belt goes on after the torso, which would otherwise cover it, and before the near
        // arm, which may hang in front of it.
        if (!body)
            canvas.FillRect(
                kCentre - view.HalfWidth, s.Hip - 3, 2 * view.HalfWidth + 1, 2, ShiftColor(top, -7));
        DrawArm(canvas, s, s.Near, top, look.Skin);
        if (body) {
            // The neck comes before the head so that the chin covers its upper end, and the face
            // comes last because it samples the head's colour.
            Box(canvas, s.HeadX - 2, s.HeadY + 6, 5, 5, look.Skin);
            Blob(canvas, s.HeadX, s.HeadY, 7, 8, look.Skin);
            DrawFace(canvas, s, view);
        }
    }

    /// A canvas turned a quarter: the head of an upright figure ends on the left or the right.
    TDemoCanvas TurnQuarter(const TDemoCanvas& source, bool headLeft)
    {
        // Width and height swap, so 48 x 72 becomes 72 x 48. The head centre at (24, 15) lands at
        // (15, 23) with the head on the left and at (56, 24) with it on the right.
        TDemoCanvas turned(source.Height(), source.Width());
        for (int32_t y = 0; y < source.Height(); ++y)
            for (int32_t x = 0; x < source.Width(); ++x) {
                int32_t tx = headLeft ? y : source.Height() - 1 - y;
                int32_t ty = headLeft ? source.Width() - 1 - x : x;
                turned.Plot(tx, ty, source.At(x, y));
            }
        return turned;
    }

    /// One frame of one layer: an upright figure, or a figure lying on the ground.
    TLibraryImage Frame(TLayer layer, const TLook& look, int32_t direction, const TPose& pose, bool lying)
    {
        TDemoCanvas canvas(kFrameWidth, kFrameHeight);
        // Only the body layer carries the ground shadow, so stacked layers show it once. It is
        // painted first and lies beneath the feet.
        if (layer == TLayer::Body && !lying)
            canvas.FillEllipse(kCentre, kFeetRow, 11, 3, kA2ShadowMarker);
        // A lying figure is always drawn facing the viewer and turned afterwards; the direction
        // then decides just the side of the head.
        DrawFigure(canvas, layer, look, lying ? 4 : direction, pose);
        // The offsets put the centre column on the anchor and the feet row at 68 + (24 - 68) = 24
        // pixels below it.
        if (!lying)
            return canvas.ToImage(-kCentre, 24 - kFeetRow);
        TDemoCanvas turned = TurnQuarter(canvas, direction >= 4);
        // The figure lies across the cell: its back (the former left edge) rests on the feet row.
        return turned.ToImage(-turned.Width() / 2, 24 - turned.Height() + 8);
    }

    struct TFrameSpec {
        TPose Pose;
        bool Lying = false;
    };

    /// The frames of one group for one direction, in image order.
    std::vector<TFrameSpec> GroupFrames(int32_t group)
    {
        // The position of a pose in its list is its image number within the direction. Reordering
        // or inserting entries means changing the numbers in AddHumanoidActions as well.
        const TPose sit { .Drop = 13, .Sit = true };
        switch (group) {
        case 0:
            // The walk alternates full strides with raised passing poses. The tenth entry repeats
            // the standing pose and keeps the group at 10 images a direction.
            return { { {} }, { { .Drop = 1 } }, { { .Stride = 2 } }, { { .Bob = 1 } }, { { .Stride = -2 } },
                { { .Bob = 1 } }, { sit }, { {}, true }, { { .Drop = 14, .Sit = true } }, { {} } };
        case 1:
            return { { { .Reach = 1 } }, { { .Stride = 1, .Reach = 3 } }, { { .Reach = 2 } } };
        case 2:
            return { { { .Drop = 7, .Sit = true } }, { sit } };
        case 3:
            // Sinks down while leaning further forward, then switches to the lying figure.
            return { { { .Drop = 6, .Sit = true, .Lean = 2 } }, { { .Drop = 13, .Sit = true, .Lean = 3 } },
                { {}, true } };
        case 4:
            return { { { .Wave = 1 } }, { { .Wave = 2 } } };
        default:
            return { { { .Lean = 3 } }, { { .Drop = 1, .Lean = 6 } }, { { .Lean = 3 } } };
        }
    }

    // Directions form the outer loop, so image k of direction d has the index d *
    // GroupStride(group) + k, which the scripts rely on.
    std::vector<TLibraryImage> GroupLibrary(int32_t group, TLayer layer, const TLook& look)
    {
        std::vector<TFrameSpec> frames = GroupFrames(group);
        std::vector<TLibraryImage> images;
        for (int32_t direction = 0; direction < 8; ++direction)
            for (const TFrameSpec& frame : frames)
                images.push_back(Frame(layer, look, direction, frame.Pose, frame.Lying));
        return images;
    }

    // Counts the real frame list, so script numbers keep the step of the libraries when a group
    // changes length.
    int32_t GroupStride(int32_t group) { return static_cast<int32_t>(GroupFrames(group).size()); }

    void WriteHumanoidLibraries(TDemoFiles& files)
    {
        struct TLayerFile {
            const char* Prefix;
            TLayer Layer;
            const TLook* Look;
        };
        const TLayerFile layers[] = { { "00", TLayer::Body, &kMale }, { "10", TLayer::Body, &kFemale },
            { "a0", TLayer::Clothes, &kMale }, { "n0", TLayer::Clothes, &kFemale },
            { "b1", TLayer::Hair, &kMale }, { "o1", TLayer::Hair, &kFemale } };
        // The group digit follows the layer prefix: prefix "a0" and group 3 give "sprite/a03.brv".
        for (const TLayerFile& layer : layers)
            for (int32_t group = 0; group < kGroups; ++group)
                files.Library("sprite/" + std::string(layer.Prefix) + std::to_string(group) + ".brv",
                    GroupLibrary(group, layer.Layer, *layer.Look), TImageLibraryKind::Palette8);
    }

    // ---- Scripts ----

    /// Cell offsets of one step in each direction (0 north, clockwise).
    constexpr int32_t kStepX[8] = { 0, 1, 1, 1, 0, -1, -1, -1 };
    constexpr int32_t kStepY[8] = { -1, -1, 0, 1, 1, 1, 0, -1 };

    /// A walk of `images` frames carrying the picture from the previous cell to the new one.
    std::vector<TScriptFrame> WalkFrames(int32_t direction, const std::vector<int32_t>& images)
    {
        std::vector<TScriptFrame> frames;
        auto count = static_cast<int32_t>(images.size());
        for (int32_t i = 0; i < count; ++i) {
            // Offsets shrink to 0 on the last frame, where the figure stands on its new cell. Four
            // frames in direction 2 give x offsets of -24, -16, -8 and 0. Multiplying before
            // dividing keeps the steps from being cut to 0.
            int32_t remaining = count - 1 - i;
            frames.push_back({ images[static_cast<size_t>(i)], -kStepX[direction] * 32 * remaining / count,
                -kStepY[direction] * 24 * remaining / count });
        }
        return frames;
    }

    // For actions on the spot: the offsets stay 0, and an image may be listed more than once.
    std::vector<TScriptFrame> Still(const std::vector<int32_t>& images)
    {
        std::vector<TScriptFrame> frames;
        for (int32_t image : images)
            frames.push_back({ image, 0, 0 });
        return frames;
    }

    void AddHumanoidActions(std::vector<TScriptAction>& actions, int32_t d)
    {
        // Builds the frame number for this direction: group 1, image 2 in direction 3 is 500 + 3 *
        // 3 + 2 = 511.
        auto at = [d](int32_t group, int32_t k) { return group * 500 + d * GroupStride(group) + k; };
        // These four suffixes share the same pictures; only the action names differ.
        for (const char* stance : { "", "1", "4", "5" }) {
            actions.push_back({ std::string("TURN") + stance, d, 20, Still({ at(0, 0) }) });
            actions.push_back(
                { std::string("TURNNING") + stance, d, 40, Still({ at(0, 1), at(0, 0), at(0, 1) }) });
            actions.push_back({ std::string("MOVE") + stance, d, 9,
                WalkFrames(d, { at(0, 2), at(0, 3), at(0, 4), at(0, 5) }) });
        }
        actions.push_back({ "TURN2", d, 20, Still({ at(0, 6) }) });
        actions.push_back({ "TURNNING2", d, 40, Still({ at(0, 8), at(0, 6) }) });
        actions.push_back({ "TURN3", d, 20, Still({ at(0, 7) }) });
        actions.push_back({ "TURNNING3", d, 20, Still({ at(0, 7) }) });
        actions.push_back({ "HIT", d, 8, Still({ at(1, 0), at(1, 1), at(1, 2) }) });
        actions.push_back({ "SEATDOWN", d, 12, Still({ at(2, 0), at(2, 1) }) });
        // Plays the SEATDOWN images in reverse.
        actions.push_back({ "STANDUP", d, 12, Still({ at(2, 1), at(2, 0) }) });
        actions.push_back({ "DIE", d, 15, Still({ at(3, 0), at(3, 1), at(3, 2) }) });
        actions.push_back({ "HELLO", d, 15, Still({ at(4, 0), at(4, 1), at(4, 0), at(4, 1) }) });
        actions.push_back({ "HIT10R", d, 15, Still({ at(5, 0), at(5, 1), at(5, 2) }) });
    }

    // ---- Monsters ----

    /// Monster images per direction d: d * 8 + 0 stand, 1 squashed, 2..5 hop, 6 lunge, 7 dead.
    constexpr int32_t kMonsterStride = 8;

    struct TMonsterPose {
        int32_t Squash = 0; ///< wider and lower
        int32_t Rise = 0; ///< off the ground
        int32_t Lunge = 0; ///< forward
        bool Dead = false;
    };

    // The index is the image number within a direction and must match the numbers used in
    // AddMonsterActions. An extra entry does not compile, while a removed one would leave a
    // default standing pose at the end.
    constexpr TMonsterPose kMonsterPoses[kMonsterStride] = { {}, { .Squash = 2 }, { .Squash = 3 },
        { .Rise = 4 }, { .Rise = 7 }, { .Rise = 3 }, { .Lunge = 6 }, { .Dead = true } };

    // Draws nothing from behind and a single eye in profile. In diagonal front views both eyes
    // move 2 pixels toward the facing side.
    void DrawEyes(TDemoCanvas& canvas, const TView& view, int32_t cx, int32_t cy, int32_t spread)
    {
        if (!view.Front && !view.Profile)
            return;
        const uint16_t white = A2RGB(31, 31, 30);
        for (int32_t side : { -1, 1 }) {
            if (view.Profile && side != view.Side)
                continue;
            int32_t x = cx + (view.Profile ? view.Side * spread : side * spread + view.Side * 2);
            canvas.FillRect(x - 2, cy - 2, 4, 4, white);
            canvas.FillRect(x - 1 + (view.Side > 0 ? 1 : 0), cy - 1, 2, 3, kEye);
        }
    }

    TLibraryImage SlimeFrame(int32_t direction, const TMonsterPose& pose)
    {
        TDemoCanvas canvas(44, 36);
        TView view = ViewOf(direction);
        const uint16_t body = A2RGB(6, 24, 9);
        // The lunge moves the body sideways only; seen straight on, Side is 0 and the slime stays
        // in place.
        int32_t cx = 22 + view.Side * pose.Lunge, ground = 33;
        if (pose.Dead) {
            Blob(canvas, cx, ground - 2, 17, 3, ShiftColor(body, -4));
            return canvas.ToImage(-22, 24 - ground);
        }
        // The shadow stays at the cell's centre and shrinks as the slime rises: Rise 7 leaves a
        // radius of 5.
        canvas.FillEllipse(22, ground, 12 - pose.Rise, 2, kA2ShadowMarker);
        int32_t rx = 12 + pose.Squash * 2, ry = 11 - pose.Squash * 2;
        // Derived from ry so that the lower edge stays at row 32 however flat the body is: 21 + 11
        // when standing, 27 + 5 with Squash 3.
        int32_t cy = ground - 1 - ry - pose.Rise;
        Blob(canvas, cx, cy, rx, ry, body);
        canvas.FillEllipse(cx - rx / 3, cy - ry / 2, 3, 2, ShiftColor(body, 8));
        DrawEyes(canvas, view, cx, cy - 1, 5);
        return canvas.ToImage(-22, 24 - ground);
    }

    TLibraryImage BatFrame(int32_t direction, const TMonsterPose& pose)
    {
        TDemoCanvas canvas(48, 44);
        TView view = ViewOf(direction);
        const uint16_t body = A2RGB(12, 7, 16), wing = A2RGB(8, 4, 11);
        int32_t ground = 41, cx = 24 + view.Side * pose.Lunge;
        canvas.FillEllipse(24, ground, 7, 2, kA2ShadowMarker);
        if (pose.Dead) {
            Blob(canvas, cx, ground - 3, 6, 3, body);
            canvas.FillTriangle(cx - 6, ground - 3, cx - 18, ground - 1, cx - 8, ground, wing);
            canvas.FillTriangle(cx + 6, ground - 3, cx + 18, ground - 1, cx + 8, ground, wing);
            return canvas.ToImage(-24, 24 - ground);
        }
        // The bat hovers, so Rise counts only half and Squash lowers it; its shadow keeps one
        // size.
        int32_t cy = 20 - pose.Rise / 2 + pose.Squash;
        // An odd sum turns the wing tips down, an even one up. Standing and Squash 2 are both
        // even, so the wings beat only in the hop images, where Squash 3, Rise 4 and Rise 7
        // alternate.
        int32_t flap = (pose.Rise + pose.Squash) % 2 == 0 ? -10 : 6;
        int32_t span = view.Profile ? 9 : 21;
        for (int32_t side : { -1, 1 }) {
            Outlined(canvas, wing, [&](TDemoCanvas& c, int32_t grow, uint16_t colour) {
                c.FillTriangle(cx + side * 3, cy - 3 - grow, cx + side * (span + grow), cy + flap,
                    cx + side * 4, cy + 6 + grow, colour);
            });
        }
        Blob(canvas, cx, cy, 6, 7, body);
        canvas.FillTriangle(cx - 5, cy - 5, cx - 3, cy - 11, cx - 1, cy - 6, body);
        canvas.FillTriangle(cx + 5, cy - 5, cx + 3, cy - 11, cx + 1, cy - 6, body);
        DrawEyes(canvas, view, cx, cy - 1, 3);
        return canvas.ToImage(-24, 24 - ground);
    }

    void WriteMonsters(TDemoFiles& files)
    {
        using TDraw = TLibraryImage (*)(int32_t, const TMonsterPose&);
        // Both drawing functions have one signature and use the same poses, so the two libraries
        // have the same layout and the same script rows fit both.
        const std::pair<const char*, TDraw> monsters[]
            = { { "sprite/z1.brv", SlimeFrame }, { "sprite/z2.brv", BatFrame } };
        for (const auto& [name, draw] : monsters) {
            std::vector<TLibraryImage> images;
            for (int32_t direction = 0; direction < 8; ++direction)
                for (const TMonsterPose& pose : kMonsterPoses)
                    images.push_back(draw(direction, pose));
            files.Library(name, images, TImageLibraryKind::Palette8);
        }
    }

    void AddMonsterActions(std::vector<TScriptAction>& actions, int32_t d)
    {
        // Monsters have a single group, so no multiple of 500 is added: image 6 of direction 2 is
        // 22.
        auto at = [d](int32_t k) { return d * kMonsterStride + k; };
        actions.push_back({ "TURN", d, 20, Still({ at(0) }) });
        actions.push_back({ "TURNNING", d, 15, Still({ at(1), at(0), at(1), at(0) }) });
        actions.push_back({ "MOVE", d, 9, WalkFrames(d, { at(2), at(3), at(4), at(5) }) });
        actions.push_back({ "HIT", d, 10, Still({ at(1), at(6), at(0) }) });
        actions.push_back({ "DIE", d, 20, Still({ at(1), at(7) }) });
        // The actions of a dead monster hold the image on which DIE ends, so the picture does not
        // jump.
        for (const char* dead : { "TURN3", "TURNNING3", "MOVE3" })
            actions.push_back({ dead, d, 20, Still({ at(7) }) });
    }

    // Collects the rows of all 8 directions before encoding, since the column count depends on the
    // longest action in the whole table. The optional result goes to TDemoFiles without being
    // checked here.
    void WriteScript(TDemoFiles& files, const char* name, void (*add)(std::vector<TScriptAction>&, int32_t))
    {
        std::vector<TScriptAction> actions;
        for (int32_t direction = 0; direction < 8; ++direction)
            add(actions, direction);
        files.Encoded(name, EncodeAnimationScript(actions));
    }

} // namespace

// The scripts refer to images by number alone, so each must be written from the same group and
// pose tables as its libraries.
void WriteDemoActors(TDemoFiles& files)
{
    WriteHumanoidLibraries(files);
    WriteMonsters(files);
    WriteScript(files, "0.atd", AddHumanoidActions);
    WriteScript(files, "1.atd", AddMonsterActions);
}

} // namespace kesto
