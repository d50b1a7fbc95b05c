/*
 * Folds a hero's buff list into its stat record. Entries are taken one after another, and the kind
 * of each picks which attack and defence fields its power is added to or taken from. Only kind and
 * power are read, so an entry counts in full for as long as it is in the list, whatever its
 * remaining turns.
 */
#include "heroes/tables/BuffState.h"

namespace rules {
namespace {

// The rows that move two stats, or trade defence for attack, add 1 to the power;
// the defence-up rows add 5.
constexpr float kPairBonus = 1.0f;
constexpr float kDefenceBonus = 5.0f;

// Amounts are flat and entries of one kind stack: two ALLATTACKUP entries of power 2 add 3 each,
// so both attacks rise by 6. The bonus is added per entry, not once per list.
void ApplyOne(HeroData& data, const HeroActorStateBuff& buff) {
    const float p = buff.power;
    switch (buff.BUFFINDEX) {
        case HEROBUFF::PATTACKUP:
            data.PDamage += p;
            break;
        case HEROBUFF::MATTACKUP:
            data.MDamage += p;
            break;
        case HEROBUFF::ALLATTACKUP:
            data.PDamage += p + kPairBonus;
            data.MDamage += p + kPairBonus;
            break;
        case HEROBUFF::PDEFFENCEUP:
            data.PDeffence += p + kDefenceBonus;
            break;
        case HEROBUFF::MDEFFENCEUP:
            data.MDeffence += p + kDefenceBonus;
            break;
        case HEROBUFF::ALLDEFFENCEUP:
            data.PDeffence += p + kDefenceBonus;
            data.MDeffence += p + kDefenceBonus;
            break;
        case HEROBUFF::PATTACKDOWN:
            data.PDamage -= p;
            break;
        case HEROBUFF::MATTACKDOWN:
            data.MDamage -= p;
            break;
        case HEROBUFF::ALLATTACKDOWN:
            data.PDamage -= p + kPairBonus;
            data.MDamage -= p + kPairBonus;
            break;
        // The bonus widens both sides of the trade: power 2 takes 3 from defence and gives 3 to
        // attack.
        case HEROBUFF::PDFDOWN_ATTACKUP:
            data.PDeffence -= p + kPairBonus;
            data.PDamage += p + kPairBonus;
            break;
        case HEROBUFF::MDFDOWN_ATTACKUP:
            data.MDeffence -= p + kPairBonus;
            data.MDamage += p + kPairBonus;
            break;
        case HEROBUFF::ALLDFDOWN_ATTACKUP:
            data.MDeffence -= p + kPairBonus;
            data.PDeffence -= p + kPairBonus;
            data.PDamage += p + kPairBonus;
            data.MDamage += p + kPairBonus;
            break;
        default:  // NONE, HEAL, SP, DAMAGE, END and unknown values change no stat
            break;
    }
}

}  // namespace

// Changes data in place, so a second call on the same record counts every buff again.
void AddBuffState(HeroData& data, const std::vector<HeroActorStateBuff>& m_BuffList) {
    for (const HeroActorStateBuff& buff : m_BuffList)
        ApplyOne(data, buff);
}

}  // namespace rules
