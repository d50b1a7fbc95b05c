/*
 * Computes a hero's pose from nothing but a style, a clip and a time, and keeps no state between
 * calls. PoseAt brings the time into range and picks the function for the clip; strikes are split
 * further by family and slot. Strikes and the fall are lists of keys that Track blends between,
 * while moving, flinching and reacting add curves to the stance. Each clip starts from StancePose,
 * so parts it doesn't mention keep the carry of the hero's gear.
 */
#include "content/models/HeroPoses.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace models {

namespace {

using engine::Vec3;
using P = Part;

constexpr float kPi = std::numbers::pi_v<float>;

enum class Ease { Smooth, In, Out };

// A key of a clip: the pose reached at time t, and how the way there eases.
struct Key {
    float t;
    PoseAngles pose;
    // Shapes the stretch that ends at this key, so the value on a first key has no effect.
    Ease ease = Ease::Smooth;
};

// Maps 0..1 onto 0..1. Halfway, In gives 0.25 (slow start, fast arrival), Out gives 0.75 (fast
// start, soft arrival) and Smooth gives 0.5.
float Eased(float x, Ease ease) {
    switch (ease) {
        case Ease::In:
            return x * x;
        case Ease::Out:
            return 1.0f - (1.0f - x) * (1.0f - x);
        case Ease::Smooth:
            break;
    }
    return x * x * (3.0f - 2.0f * x);
}

// Needs at least one key, with times in rising order. Before the first key its pose is held, and
// after the last key that one is. For the slash below, t = 0.35 lies halfway between the keys at
// 0.28 and 0.42, and the In ease turns 0.5 into 0.25, so the arm is only a quarter of the way from
// wind to cut.
PoseAngles Track(std::initializer_list<Key> keys, float t) {
    const Key* prev = keys.begin();
    if (t <= prev->t) return prev->pose;
    for (const Key* k = keys.begin() + 1; k != keys.end(); ++k) {
        if (t <= k->t) {
            const float span = k->t - prev->t;
            const float x = span > 0.0f ? (t - prev->t) / span : 1.0f;
            return Blend(prev->pose, k->pose, Eased(x, k->ease));
        }
        prev = k;
    }
    return prev->pose;
}

bool Dual(Gear gear) {
    return gear == Gear::TwoAxes || gear == Gear::TwoDaggers;
}

// --- Melee: sword and shield, two axes, two daggers, iron fists ----------------------

PoseAngles MeleeStrike(const PoseStyle& s, int slot, float t) {
    // The slash, the chop and the overhead blow all land at 0.42; the thrust is fully out at 0.4
    // and held. A change to these times shifts the visible impact.
    const PoseAngles base = StancePose(s);
    const bool dual = Dual(s.gear);
    const bool fists = s.gear == Gear::IronFists;
    if (slot == 1) {  // a sweeping slash from the right
        PoseAngles wind = base, cut = base, follow = base;
        // The three angles are pitch, yaw and roll in degrees. Negative pitch swings a hanging arm
        // forward, with -90 level ahead, so at -80 the change of yaw from 70 to -55 sweeps the
        // weapon across the front.
        wind[P::ArmR] = {-80.0f, 70.0f, 0.0f};
        wind[P::WeaponR] = {50.0f, 0.0f, 0.0f};
        wind[P::Body] = {0.0f, 25.0f, 0.0f};
        wind[P::LegL] = {-15.0f, 0.0f, 0.0f};
        wind[P::LegR] = {10.0f, 0.0f, 0.0f};
        // Copied from wind and not from base, so that parts the cut doesn't name, such as the
        // legs, stay where the wind-up put them.
        cut = wind;
        cut[P::ArmR] = {-80.0f, -55.0f, 0.0f};
        cut[P::Body] = {0.0f, -25.0f, 0.0f};
        cut.rig_shift = {0.0f, 0.0f, 0.08f};
        follow = cut;
        follow[P::ArmR] = {-65.0f, -72.0f, 0.0f};
        follow[P::WeaponR] = {30.0f, 0.0f, 0.0f};
        follow[P::Body] = {0.0f, -30.0f, 0.0f};
        // The copies above are already taken, so the left arm has to be set in all three poses; a
        // value given to wind alone would not reach the others.
        if (dual) {  // the left hand cuts back the other way
            wind[P::ArmL] = {-40.0f, 10.0f, 0.0f};
            cut[P::ArmL] = {-70.0f, -40.0f, 0.0f};
            follow[P::ArmL] = {-85.0f, 55.0f, 0.0f};
            follow[P::WeaponL] = {40.0f, 0.0f, 0.0f};
        }
        return Track(
            {{0.0f, base}, {0.28f, wind}, {0.42f, cut, Ease::In}, {0.62f, follow, Ease::Out}, {1.0f, base}},
            t);
    }
    if (slot == 2 && s.gear == Gear::TwoAxes) {  // both axes brought down together
        PoseAngles raise = base, chop = base;
        raise[P::ArmR] = {-170.0f, 0.0f, 10.0f};
        raise[P::ArmL] = {-170.0f, 0.0f, -10.0f};
        raise[P::WeaponR] = raise[P::WeaponL] = {-20.0f, 0.0f, 0.0f};
        raise[P::Body] = {-12.0f, 0.0f, 0.0f};
        raise.rig_shift = {0.0f, 0.04f, 0.0f};
        chop = raise;
        chop[P::ArmR] = {-55.0f, 0.0f, 6.0f};
        chop[P::ArmL] = {-55.0f, 0.0f, -6.0f};
        chop[P::WeaponR] = chop[P::WeaponL] = {30.0f, 0.0f, 0.0f};
        chop[P::Body] = {26.0f, 0.0f, 0.0f};
        chop[P::LegL] = {-20.0f, 0.0f, 0.0f};
        chop.rig_shift = {0.0f, 0.0f, 0.12f};
        // The chop is keyed twice, at 0.42 and 0.65, which holds the blow still for that stretch
        // before the return. The thrust and the overhead blow do the same.
        return Track({{0.0f, base}, {0.3f, raise}, {0.42f, chop, Ease::In}, {0.65f, chop}, {1.0f, base}}, t);
    }
    if (slot == 2) {  // a lunging thrust
        PoseAngles back = base, lunge = base;
        back[P::ArmR] = {25.0f, 10.0f, 0.0f};
        back[P::WeaponR] = {-25.0f, 0.0f, 0.0f};
        back[P::Body] = {-6.0f, 20.0f, 0.0f};
        back[P::LegL] = {-10.0f, 0.0f, 0.0f};
        back.rig_shift = {0.0f, 0.0f, -0.05f};
        lunge = back;
        lunge[P::ArmR] = {-88.0f, -5.0f, 0.0f};
        // The hand's pitch undoes the arm's, -88 + 88 = 0, so the weapon keeps its direction
        // relative to the body while the arm reaches out level.
        lunge[P::WeaponR] = {88.0f, 0.0f, 0.0f};
        lunge[P::Body] = {14.0f, -15.0f, 0.0f};
        lunge[P::LegL] = {-28.0f, 0.0f, 0.0f};
        lunge[P::LegR] = {18.0f, 0.0f, 0.0f};
        lunge.rig_shift = {0.0f, 0.0f, 0.18f};
        if (dual) {
            back[P::ArmL] = {20.0f, -10.0f, 0.0f};
            back[P::WeaponL] = {-20.0f, 0.0f, 0.0f};
            lunge[P::ArmL] = {-85.0f, 8.0f, 0.0f};
            lunge[P::WeaponL] = {85.0f, 0.0f, 0.0f};
        }
        return Track({{0.0f, base}, {0.28f, back}, {0.4f, lunge, Ease::In}, {0.62f, lunge}, {1.0f, base}}, t);
    }
    if (dual) {  // a whirling spin with both blades out
        // The body's yaw is keyed as -30, 200 and 360, so that blending the angles carries it
        // round in one direction. The rig rises by 0.2 at the middle key and is back on the ground
        // at 0.6, when the turn is complete.
        PoseAngles wind = base, half = base, round = base, done = base;
        wind[P::Body] = {0.0f, -30.0f, 0.0f};
        wind[P::ArmL] = {-10.0f, 0.0f, -80.0f};
        wind[P::ArmR] = {-10.0f, 0.0f, 80.0f};
        wind[P::WeaponL] = wind[P::WeaponR] = {60.0f, 0.0f, 0.0f};
        wind.rig_shift = {0.0f, 0.05f, 0.0f};
        half = wind;
        half[P::Body] = {0.0f, 200.0f, 0.0f};
        half.rig_shift = {0.0f, 0.2f, 0.0f};
        round = wind;
        round[P::Body] = {0.0f, 360.0f, 0.0f};
        round.rig_shift = {0.0f, 0.0f, 0.0f};
        // Ending on base instead, with its yaw of 0, would spin the body all the way back between
        // 0.6 and 1.
        done[P::Body] = {0.0f, 360.0f, 0.0f};  // a full turn: the same as the stance
        return Track(
            {{0.0f, base}, {0.15f, wind}, {0.4f, half, Ease::In}, {0.6f, round, Ease::Out}, {1.0f, done}}, t);
    }
    // An overhead blow; iron fists hammer down with both.
    PoseAngles raise = base, blow = base;
    raise[P::ArmR] = {-175.0f, 0.0f, 0.0f};
    raise[P::WeaponR] = {0.0f, 0.0f, 0.0f};
    raise[P::Body] = {-12.0f, 0.0f, 0.0f};
    raise[P::Head] = {-10.0f, 0.0f, 0.0f};
    // The arm comes down by 130 degrees, from -175 to -45, between 0.3 and 0.42, while the body
    // tips from 12 back to 24 forward.
    blow = raise;
    blow[P::ArmR] = {-45.0f, 0.0f, 0.0f};
    blow[P::WeaponR] = {45.0f, 0.0f, 0.0f};
    blow[P::Body] = {24.0f, 0.0f, 0.0f};
    blow[P::Head] = {5.0f, 0.0f, 0.0f};
    blow[P::LegL] = {-20.0f, 0.0f, 0.0f};
    blow.rig_shift = {0.0f, 0.0f, 0.1f};
    // Both arms are set in both poses, because blow was copied before these values existed. The
    // opposite rolls mirror each other.
    if (fists) {
        raise[P::ArmR] = {-175.0f, 0.0f, -12.0f};
        raise[P::ArmL] = {-175.0f, 0.0f, 12.0f};
        blow[P::ArmR] = {-50.0f, 0.0f, -10.0f};
        blow[P::ArmL] = {-50.0f, 0.0f, 10.0f};
    }
    return Track({{0.0f, base}, {0.3f, raise}, {0.42f, blow, Ease::In}, {0.65f, blow}, {1.0f, base}}, t);
}

// --- Archers: a bow in the left hand ------------------------------------------------

PoseAngles ArcherStrike(const PoseStyle& s, int slot, float t) {
    const PoseAngles base = StancePose(s);
    const float aim_pitch = slot == 2 ? -130.0f : -90.0f;  // the second shot is lofted high
    PoseAngles aim = base;
    // The body turns by -25 and the bow arm by +25, which cancel out, so the arm still points
    // straight ahead while the chest stands side-on. The head's 20 undoes most of the turn in the
    // same way.
    aim[P::Body] = {slot == 2 ? -14.0f : 0.0f, -25.0f, 0.0f};
    aim[P::ArmL] = {aim_pitch, 25.0f, 0.0f};
    aim[P::WeaponL] = {-aim_pitch, 0.0f, 0.0f};  // the bow stays upright
    aim[P::Head] = {slot == 2 ? -20.0f : 0.0f, 20.0f, 0.0f};
    aim[P::LegL] = {-12.0f, 0.0f, 0.0f};
    aim[P::LegR] = {10.0f, 0.0f, 0.0f};
    if (slot == 3) {  // a wide, low stance for the quick pair of shots, feet kept on the ground
        aim[P::LegL] = {-40.0f, 0.0f, 0.0f};
        aim[P::LegR] = {40.0f, 0.0f, 0.0f};
        // A leg swung out by 40 degrees reaches only cos 40 = 0.766 of its length downward, so the
        // whole rig sinks by the missing part: for a leg of 0.82 that is about 0.19. If the angle
        // above changes, this one must change with it.
        aim.rig_shift = {0.0f, -s.leg * (1.0f - std::cos(glm::radians(40.0f))), 0.0f};
        // Only the pitch is replaced; the yaw of -25 that the aim relies on stays.
        aim[P::Body].x = 10.0f;
    }
    // The right arm tells these phases apart: its yaw is 10 at the string, 100 when drawn and 135
    // as it springs on after the release. The other parts hold the aim, except that the bow tips
    // by 6 degrees in loose.
    PoseAngles nock = aim, drawn = aim, loose = aim, after = aim;
    nock[P::ArmR] = {aim_pitch, 10.0f, 0.0f};
    drawn[P::ArmR] = {aim_pitch - 5.0f, 100.0f, 0.0f};
    loose[P::ArmR] = {aim_pitch + 15.0f, 135.0f, 0.0f};
    loose[P::WeaponL] = {-aim_pitch + 6.0f, 0.0f, 0.0f};
    after[P::ArmR] = {-60.0f, 110.0f, 0.0f};
    if (slot == 3) {  // two quick shots, the second on the impact moment
        return Track({{0.0f, base},
                      {0.08f, nock},
                      {0.2f, drawn},
                      {0.24f, loose, Ease::Out},
                      {0.3f, nock},
                      {0.38f, drawn},
                      {0.42f, loose, Ease::Out},
                      {0.7f, after},
                      {1.0f, base}},
                     t);
    }
    // The release takes only 0.06 of the clip and eases out, so it snaps after the slower draw
    // that ends at 0.36.
    return Track(
        {{0.0f, base}, {0.12f, nock}, {0.36f, drawn}, {0.42f, loose, Ease::Out}, {0.7f, after}, {1.0f, base}},
        t);
}

// --- Casters: a staff in the right hand ---------------------------------------------

PoseAngles CasterStrike(const PoseStyle& s, int slot, float t) {
    const PoseAngles base = StancePose(s);
    // A staff's direction is the sum of the arm's and the hand's pitch: 0 upright, 90
    // pointing ahead, 150 down toward the ground ahead.
    auto staff = [](PoseAngles& p, float arm_pitch, float staff_pitch) {
        // Turns the wanted direction of the staff into the hand's own pitch. For an arm at -95 and
        // a staff at 90 the hand gets 90 - (-95) = 185, and the sum is 90 again, level ahead. Any
        // pitch of the body comes on top of this.
        p[P::ArmR] = {arm_pitch, 0.0f, 0.0f};
        p[P::WeaponR] = {staff_pitch - arm_pitch, 0.0f, 0.0f};
    };
    if (slot == 1) {  // raise the staff, then level it at the target
        PoseAngles up = base, point = base;
        staff(up, -140.0f, -20.0f);
        up[P::Body] = {-8.0f, 0.0f, 0.0f};
        up[P::ArmL] = {-30.0f, 0.0f, -20.0f};
        point = up;
        staff(point, -95.0f, 90.0f);
        point[P::Body] = {12.0f, 0.0f, 0.0f};
        point[P::ArmL] = {-20.0f, 0.0f, -32.0f};
        return Track({{0.0f, base}, {0.25f, up}, {0.42f, point, Ease::In}, {0.65f, point}, {1.0f, base}}, t);
    }
    if (slot == 2) {  // both hands high, the staff held up to the sky
        PoseAngles high = base, shake = base, lower = base;
        staff(high, -170.0f, 0.0f);
        high[P::ArmL] = {-165.0f, 0.0f, -15.0f};
        high[P::Body] = {-10.0f, 0.0f, 0.0f};
        high[P::Head] = {-18.0f, 0.0f, 0.0f};
        high.rig_shift = {0.0f, 0.05f, 0.0f};
        shake = high;
        // Differs from high by only 10 degrees in the left arm and 6 in the right, so the raised
        // staff quivers at 0.42 where other strikes land a blow.
        shake[P::ArmL] = {-175.0f, 0.0f, -28.0f};
        staff(shake, -176.0f, -4.0f);
        lower = high;
        staff(lower, -150.0f, 0.0f);
        lower[P::ArmL] = {-140.0f, 0.0f, -15.0f};
        lower.rig_shift = {0.0f, 0.0f, 0.0f};
        return Track({{0.0f, base}, {0.3f, high}, {0.42f, shake}, {0.6f, lower}, {1.0f, base}}, t);
    }
    // Raised in both hands and struck into the ground ahead.
    PoseAngles raise = base, slam = base;
    staff(raise, -155.0f, -30.0f);
    raise[P::ArmL] = {-150.0f, 0.0f, -10.0f};
    raise[P::Body] = {-12.0f, 0.0f, 0.0f};
    slam = raise;
    // The staff swings through 180 degrees, from -30 to 150, between 0.3 and 0.42. The arm gives
    // 100 of them (-155 to -55) and the hand the other 80 (125 to 205).
    staff(slam, -55.0f, 150.0f);
    slam[P::ArmL] = {-55.0f, 0.0f, -5.0f};
    slam[P::Body] = {28.0f, 0.0f, 0.0f};
    slam[P::Head] = {10.0f, 0.0f, 0.0f};
    slam.rig_shift = {0.0f, 0.0f, 0.05f};
    return Track({{0.0f, base}, {0.3f, raise}, {0.42f, slam, Ease::In}, {0.65f, slam}, {1.0f, base}}, t);
}

// --- Throwers: a bomb in the right hand ---------------------------------------------

PoseAngles ThrowerStrike(const PoseStyle& s, int slot, float t) {
    const PoseAngles base = StancePose(s);
    PoseAngles wind = base, release = base;
    if (slot == 1) {  // overhand
        wind[P::ArmR] = {50.0f, 0.0f, 10.0f};
        wind[P::ArmL] = {-60.0f, 0.0f, -10.0f};
        wind[P::Body] = {-8.0f, 25.0f, 0.0f};
        wind[P::LegL] = {-15.0f, 0.0f, 0.0f};
        wind[P::LegR] = {10.0f, 0.0f, 0.0f};
        release = wind;
        release[P::ArmR] = {-155.0f, 0.0f, 0.0f};
        release[P::ArmL] = {-20.0f, 0.0f, -20.0f};
        release[P::Body] = {10.0f, -20.0f, 0.0f};
    } else if (slot == 2) {  // an underhand lob
        wind[P::ArmR] = {55.0f, 0.0f, 5.0f};
        wind[P::Body] = {12.0f, 0.0f, 0.0f};
        wind[P::LegL] = {-20.0f, 0.0f, 0.0f};
        // Dips the body and what rides on it, where a rig shift would move the whole figure; the
        // release then lifts it slightly above its rest height.
        wind.body_shift = {0.0f, -0.05f, 0.0f};
        release = wind;
        release[P::ArmR] = {-115.0f, 0.0f, 0.0f};
        release[P::Body] = {-8.0f, 0.0f, 0.0f};
        release.body_shift = {0.0f, 0.02f, 0.0f};
    } else {  // the big one, heaved over the head with both hands
        wind[P::ArmR] = {-200.0f, 0.0f, 15.0f};
        wind[P::ArmL] = {-200.0f, 0.0f, -15.0f};
        wind[P::Body] = {-20.0f, 0.0f, 0.0f};
        wind[P::Head] = {-12.0f, 0.0f, 0.0f};
        // A scale for what the right hand holds, so the bomb swells to 1.6 times its size during
        // the wind-up. The release is copied from wind and keeps it.
        wind.held = 1.6f;
        release = wind;
        release[P::ArmR] = {-125.0f, 0.0f, 10.0f};
        release[P::ArmL] = {-125.0f, 0.0f, -10.0f};
        release[P::Body] = {18.0f, 0.0f, 0.0f};
        release[P::Head] = {0.0f, 0.0f, 0.0f};
    }
    // Differs from release in nothing but the scale, so the figure holds still from 0.4 to 0.42
    // while the bomb shrinks to nothing. The fuse spark hangs from the same part and vanishes with
    // it.
    PoseAngles gone = release;  // the hand is empty once the bomb has flown
    gone.held = 0.0f;
    PoseAngles follow = gone;
    follow[P::ArmR] = {-70.0f, -15.0f, 0.0f};
    // The big throw has both arms overhead, so the left one has to come down as well.
    if (slot == 3) follow[P::ArmL] = {-70.0f, 15.0f, 0.0f};
    // The arms are back in the stance at 0.8 with the hand still empty; from there to 1 only the
    // scale changes, and the next bomb grows from 0 to full size.
    PoseAngles empty = base;
    empty.held = 0.0f;
    return Track({{0.0f, base},
                  {0.25f, wind},
                  {0.4f, release, Ease::In},
                  {0.42f, gone},
                  {0.6f, follow, Ease::Out},
                  {0.8f, empty},
                  {1.0f, base}},  // a new bomb from the belt
                 t);
}

PoseAngles MovePose(const PoseStyle& style, float t) {
    PoseAngles p = StancePose(style);
    // Half a sine wave, 0 at both ends and 1 at t = 0.5, so the legs part and close once per pass.
    // The body leans 10 degrees throughout and 16 at the middle. No shift is set here, in keeping
    // with MovingParts, which leaves the rig out of this clip.
    const float s = std::sin(kPi * t);
    p[P::Body].x += 10.0f + 6.0f * s;
    p[P::Head].x -= 8.0f * s;
    p[P::LegL].x = -35.0f * s;
    p[P::LegR].x = 30.0f * s;
    p[P::ArmL].x += 30.0f * s;
    p[P::ArmR].x -= 25.0f * s;
    return p;
}

PoseAngles HitPose(const PoseStyle& style, float t) {
    PoseAngles p = StancePose(style);
    // The strength of the flinch rises over the first fifth and fades over the rest: 0.75 at t =
    // 0.1, 1 at 0.2, 0.5 at 0.6 and 0 at the end. Both branches meet at 1, so there is no jump at
    // 0.2.
    const float e = t < 0.2f ? Eased(t / 0.2f, Ease::Out) : 1.0f - Eased((t - 0.2f) / 0.8f, Ease::Smooth);
    p[P::Body].x -= 18.0f * e;
    p[P::Head].x -= 22.0f * e;
    // Added to the stance and not put in its place, so each gear keeps its own carry while
    // flinching.
    p[P::ArmL] += Vec3(-25.0f, 0.0f, -15.0f) * e;
    p[P::ArmR] += Vec3(-20.0f, 0.0f, 15.0f) * e;
    p.rig_shift = {0.0f, 0.0f, -0.12f * e};
    return p;
}

PoseAngles ReactPose(const PoseStyle& style, float t) {
    PoseAngles p = StancePose(style);
    const float s = std::sin(kPi * t);
    p[P::Head].x += 16.0f * s;
    p[P::Body].x += 6.0f * s;
    p[P::ArmL].z -= 6.0f * s;
    p[P::ArmR].z += 6.0f * s;
    // The dip goes on the body because the rig is not among the parts written for this clip once
    // it has been eased in.
    p.body_shift = {0.0f, -0.035f * s, 0.0f};
    return p;
}

PoseAngles DeathPose(const PoseStyle& style, float t) {
    const PoseAngles base = StancePose(style);
    PoseAngles stagger = base;
    stagger[P::Body] = {-12.0f, 0.0f, 0.0f};
    stagger[P::Head] = {-25.0f, 0.0f, 0.0f};
    stagger[P::ArmL] = {-40.0f, 0.0f, -30.0f};
    stagger[P::ArmR] = {-50.0f, 0.0f, 30.0f};
    stagger.rig_shift = {0.0f, 0.0f, -0.1f};
    // On its back: the rig turned from its feet, lifted so the back rests on the ground.
    PoseAngles down = stagger;
    down[P::Rig] = {-90.0f, 0.0f, 0.0f};
    down[P::Body] = {0.0f, 0.0f, 0.0f};
    down[P::Head] = {-10.0f, 35.0f, 0.0f};
    down[P::ArmL] = {0.0f, 0.0f, -70.0f};
    down[P::ArmR] = {0.0f, 0.0f, 70.0f};
    down[P::LegL] = {0.0f, 0.0f, -12.0f};
    down[P::LegR] = {0.0f, 0.0f, 12.0f};
    // Once the rig lies flat, its height decides how far the back is above the ground. A depth of
    // 0.15 gives a lift of 0.19, so thicker figures lie higher and don't sink in.
    down.rig_shift = {0.0f, style.depth + 0.04f, -0.15f};
    PoseAngles bounce = down;
    // Seven degrees short of flat and 0.06 higher than down, for one small rebound.
    bounce[P::Rig] = {-83.0f, 0.0f, 0.0f};
    bounce.rig_shift.y += 0.06f;
    // The last key is down and not base, so from 0.9 on Track holds the fallen pose. The poser
    // stops writing once the clip reaches 1.
    return Track({{0.0f, base},
                  {0.2f, stagger, Ease::Out},
                  {0.62f, down, Ease::In},
                  {0.76f, bounce, Ease::Out},
                  {0.9f, down, Ease::In}},
                 t);
}

constexpr unsigned Bit(Part p) {
    return 1u << static_cast<unsigned>(p);
}

}  // namespace

// The carry for each gear, with the parts not set here left at their defaults. Strikes begin and
// end on it, so a change here also moves the ends of those clips. Right arms get a positive roll
// and left arms a negative one, which holds both away from the body.
PoseAngles StancePose(const PoseStyle& style) {
    PoseAngles p;
    switch (style.gear) {
        case Gear::SwordShield:
            p[P::ArmR] = {-25.0f, 0.0f, 4.0f};  // blade carried forward and up
            p[P::ArmL] = {-20.0f, 0.0f, -10.0f};
            break;
        case Gear::TwoAxes:
        case Gear::TwoDaggers:
            p[P::ArmR] = {-30.0f, 0.0f, 8.0f};
            p[P::ArmL] = {-30.0f, 0.0f, -8.0f};
            break;
        case Gear::IronFists:
            p[P::ArmR] = {-10.0f, 0.0f, 12.0f};
            p[P::ArmL] = {-10.0f, 0.0f, -12.0f};
            break;
        case Gear::Bow:
            p[P::ArmL] = {-15.0f, 0.0f, -5.0f};
            p[P::WeaponL] = {15.0f, 0.0f, 0.0f};  // the bow upright
            p[P::ArmR] = {-5.0f, 0.0f, 5.0f};
            break;
        case Gear::Staff:
            p[P::ArmR] = {-25.0f, 0.0f, 5.0f};
            p[P::WeaponR] = {25.0f, 0.0f, 0.0f};  // the staff upright
            p[P::ArmL] = {-10.0f, 0.0f, -6.0f};
            break;
        case Gear::Bombs:
            p[P::ArmR] = {-40.0f, 0.0f, 5.0f};
            p[P::ArmL] = {-8.0f, 0.0f, -8.0f};
            break;
    }
    return p;
}

PoseAngles PoseAt(const PoseStyle& style, AnimClip clip, float t) {
    // Written as a negated test because any comparison with NaN is false, so "t < 0" would let it
    // through.
    if (!(t >= 0.0f)) t = 0.0f;  // also NaN
    if (Loops(clip)) {
        // Keeps the fraction, so 2.25 becomes 0.25 and exactly 1 starts over at 0. Other clips
        // stop at 1 and hold their final pose.
        t -= std::floor(t);
    } else {
        t = std::min(t, 1.0f);
    }
    switch (clip) {
        case AnimClip::Idle: {
            PoseAngles p = StancePose(style);
            p.body_shift = {0.0f, IdleBob(t), 0.0f};
            return p;
        }
        case AnimClip::Move:
            return MovePose(style, t);
        case AnimClip::Hit:
            return HitPose(style, t);
        case AnimClip::React:
            return ReactPose(style, t);
        case AnimClip::Death:
            return DeathPose(style, t);
        case AnimClip::Strike1:
        case AnimClip::Strike2:
        case AnimClip::Strike3: {
            const int slot = clip == AnimClip::Strike1 ? 1 : clip == AnimClip::Strike2 ? 2 : 3;
            switch (style.family) {
                case StrikeFamily::Archer:
                    return ArcherStrike(style, slot, t);
                case StrikeFamily::Caster:
                    return CasterStrike(style, slot, t);
                case StrikeFamily::Thrower:
                    return ThrowerStrike(style, slot, t);
                case StrikeFamily::Melee:
                    break;
            }
            // Stands outside the switch so that a family value that matches no case still gets a
            // pose.
            return MeleeStrike(style, slot, t);
        }
    }
    return StancePose(style);
}

// After the easing the poser writes only the parts named here. If a clip's function starts to move
// another part, its bit must be added, or that part freezes once the blend ends. Hit lists the rig
// because of its backward shift, though the rig doesn't turn.
unsigned MovingParts(AnimClip clip) {
    constexpr unsigned kArms = Bit(P::ArmL) | Bit(P::ArmR);
    switch (clip) {
        case AnimClip::Idle:  // breathing lifts the body; the head and arms ride on it
            return Bit(P::Body);
        case AnimClip::Move:
            return Bit(P::Body) | Bit(P::Head) | kArms | Bit(P::LegL) | Bit(P::LegR);
        case AnimClip::Hit:
            return Bit(P::Rig) | Bit(P::Body) | Bit(P::Head) | kArms;
        case AnimClip::React:
            return Bit(P::Body) | Bit(P::Head) | kArms;
        default:
            return (1u << kPartCount) - 1u;
    }
}

// Roll is applied first, then pitch, then yaw, so yaw turns about the parent's upright axis
// whatever the pitch: an arm at pitch -90 and yaw 25 stays level and points 25 degrees to the
// side. The poses depend on this order. All zeros give no turn.
engine::Quat TurnOf(const engine::Vec3& e) {
    // Most parts turn about one axis; skip the others' sines.
    engine::Quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (e.y != 0.0f) q = glm::angleAxis(glm::radians(e.y), engine::Vec3(0.0f, 1.0f, 0.0f));
    if (e.x != 0.0f) q = q * glm::angleAxis(glm::radians(e.x), engine::Vec3(1.0f, 0.0f, 0.0f));
    if (e.z != 0.0f) q = q * glm::angleAxis(glm::radians(e.z), engine::Vec3(0.0f, 0.0f, 1.0f));
    return q;
}

}  // namespace models
