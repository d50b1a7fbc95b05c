#include "hud/SkillTipText.h"

#include "base/numbers.h"

namespace skilltip {
namespace {

constexpr int kMoveLine = 120;
constexpr int kAttackLine = 121;
constexpr int kRecoveryLine = 122;
constexpr int kTurnWord = 123;

// Message of a buff kind's name, or -1 for kinds without one.
int BuffNameMessage(HEROBUFF buff) {
    // The numbers do not follow a regular pattern: PATTACKUP is 130 but ALLATTACKUP is 129, so the
    // switch cannot be replaced by an offset from the enum value.
    switch (buff) {
        case HEROBUFF::HEAL:
            return 124;
        case HEROBUFF::DAMAGE:
            return 125;
        case HEROBUFF::PATTACKUP:
            return 130;
        case HEROBUFF::MATTACKUP:
            return 131;
        case HEROBUFF::ALLATTACKUP:
            return 129;
        case HEROBUFF::PDEFFENCEUP:
            return 126;
        case HEROBUFF::MDEFFENCEUP:
            return 127;
        case HEROBUFF::ALLDEFFENCEUP:
            return 128;
        case HEROBUFF::PATTACKDOWN:
            return 132;
        case HEROBUFF::MATTACKDOWN:
            return 133;
        case HEROBUFF::ALLATTACKDOWN:
            return 134;
        case HEROBUFF::PDFDOWN_ATTACKUP:
            return 135;
        case HEROBUFF::MDFDOWN_ATTACKUP:
            return 136;
        case HEROBUFF::ALLDFDOWN_ATTACKUP:
            return 137;
        default:
            return -1;
    }
}

// Message of a restriction code's label, or -1 for other bytes.
int RestrictionMessage(uint8_t code) {
    // A code that matches no case gives -1, and Restrictions then leaves it out of the tooltip
    // without any notice.
    switch (FromInt<TILE_OPTION_TYPE>(code)) {
        case TILE_OPTION_TYPE::FRONTATTACK:
            return 138;
        case TILE_OPTION_TYPE::SAMELINEATTACK:
            return 139;
        case TILE_OPTION_TYPE::FRONTFLOOR:
            return 140;
        case TILE_OPTION_TYPE::MIDFLOOR:
            return 141;
        case TILE_OPTION_TYPE::BACKFLOOR:
            return 142;
        default:
            return -1;
    }
}

// Message of a target pattern's label, or -1 for patterns without one.
int PatternMessage(TARGET_TYPE pattern) {
    switch (pattern) {
        case TARGET_TYPE::ONETARGET:
            return 143;
        case TARGET_TYPE::HORIZONTAL:
            return 144;
        case TARGET_TYPE::VERTICAL:
            return 145;
        case TARGET_TYPE::CROSS:
            return 146;
        case TARGET_TYPE::M_T:
            return 147;
        case TARGET_TYPE::M_R:
            return 148;
        default:
            return -1;
    }
}

// The coefficient parts: what the skill adds on top of the hero's own attack.
std::string Bonus(const Skilldata& skill, const HeroData& totals) {
    std::string out;
    if (skill.PDamage != 0) {
        out += "<size=10><color=#ffa500ff>(+";
        out += base::Decimal(base::TruncToInt(totals.PDamage * skill.PDamage));
        out += ")</color></size>";
    }
    if (skill.MDamage != 0) {
        out += "<size=10><color=#00ffffff>(+";
        out += base::Decimal(base::TruncToInt(totals.MDamage * skill.MDamage));
        out += ")</color></size>";
    }
    return out;
}

}  // namespace

std::string Contents(const Skilldata& skill, const HeroData& totals, const rules::MessageLookup& msg) {
    if (skill.Animtype == ANIM_TYPE::MOVE) return msg(kMoveLine);
    std::string out;
    switch (skill.SkillType) {
        case SKILL_TYPE::BUFF:
            out = base::Decimal(skill.BuffTurn) + msg(kTurnWord) + " ";
            if (const int name = BuffNameMessage(skill.BuffType); name >= 0) out += msg(name) + "\n";
            return out + Bonus(skill, totals);
        case SKILL_TYPE::DAMAGE:
        case SKILL_TYPE::HEALING:
            out = msg(skill.SkillType == SKILL_TYPE::DAMAGE ? kAttackLine : kRecoveryLine) + "\n";
            out += base::ShortestFloat(totals.PDamage + totals.MDamage);
            return out + Bonus(skill, totals);
        default:
            return out;
    }
}

std::string Restrictions(const Skilldata& skill, const rules::MessageLookup& msg) {
    std::string labels;
    // Each label brings its own leading space, so several labels need no other separator.
    for (const uint8_t code : skill.DisablefloorList)
        if (const int label = RestrictionMessage(code); label >= 0) labels += " " + msg(label);
    // Tests the collected labels and not the code list, so a skill whose codes all lack a label
    // gets no empty size tags.
    return labels.empty() ? std::string() : " <size=8>" + labels + "</size>";
}

std::string Name(const Skilldata& skill, const rules::MessageLookup& msg) {
    const int label = PatternMessage(skill.Targettype);
    return label < 0 ? skill.Name : skill.Name + " <size=8>" + msg(label) + "</size>";
}

std::string SubName(const Skilldata& skill, const rules::MessageLookup& msg) {
    return "SP " + base::ShortestFloat(skill.SpendSP) + Restrictions(skill, msg);
}

}  // namespace skilltip
