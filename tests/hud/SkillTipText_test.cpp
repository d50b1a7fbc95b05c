/*
 * Checks the functions that build a skill tip's name, sub name and contents. Each takes the
 * message lookup as an argument: Numbered turns a message number into "#" and the number, so the
 * expected strings show which message was chosen and in what order, and one test uses the real
 * English table instead. Skill and Totals fill in just the fields that matter here and leave the
 * rest at their defaults, and no engine is needed.
 */
#include "hud/SkillTipText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/texts/LanguageTables.h"

namespace {

// Shows which message was asked for: "#123".
std::string Numbered(int msg) {
    return "#" + std::to_string(msg);
}

// The string made here gives this lookup the same signature as Numbered, so either can be passed
// to Contents.
std::string English(int msg) {
    return std::string(MessageText(LanguageTable::English, msg));
}

HeroData Totals(float p_damage, float m_damage) {
    HeroData t;
    t.PDamage = p_damage;
    t.MDamage = m_damage;
    return t;
}

Skilldata Skill(ANIM_TYPE anim, SKILL_TYPE type, float p, float m, HEROBUFF buff = HEROBUFF::NONE,
                int turns = 0) {
    Skilldata s;
    s.Name = "Name";
    s.Animtype = anim;
    s.SkillType = type;
    s.PDamage = p;
    s.MDamage = m;
    s.BuffType = buff;
    s.BuffTurn = turns;
    return s;
}

// The openings of the two bonus parts, orange for the PDamage share and cyan for the MDamage
// share. The plus sign belongs to the fixed text, so a bonus of -12 reads "(+-12)".
const std::string kOrange = "<size=10><color=#ffa500ff>(+";
const std::string kCyan = "<size=10><color=#00ffffff>(+";
const std::string kClose = ")</color></size>";

TEST(SkillTipText, ContentsByKindOfSkill) {
    struct Case {
        const char* what;
        Skilldata skill;
        HeroData totals;
        std::string contents;
    };
    // Damage and recovery lines start with the sum of both totals, then add each coefficient times
    // its own total, cut to an integer separately. In the third row 10.5 + 7 gives 17.5, 10.5 x
    // 0.5 = 5.25 gives 5 and 7 x 0.5 = 3.5 gives 3. Buffs start with their turns and show no sum.
    const std::vector<Case> cases = {
        {"heal over time: 31 x 0.5 = 15.5 cut to 15",
         Skill(ANIM_TYPE::THROW, SKILL_TYPE::BUFF, 0, 0.5f, HEROBUFF::HEAL, 10), Totals(12, 31),
         "10#123 #124\n" + kCyan + "15" + kClose},
        {"damage: 25 x 0.4 gives 10", Skill(ANIM_TYPE::DIRECTLY, SKILL_TYPE::DAMAGE, 0.4f, 0), Totals(25, 0),
         "#121\n25" + kOrange + "10" + kClose},
        {"recovery line with both parts, orange first",
         Skill(ANIM_TYPE::THROW, SKILL_TYPE::HEALING, 0.5f, 0.5f), Totals(10.5f, 7),
         "#122\n17.5" + kOrange + "5" + kClose + kCyan + "3" + kClose},
        {"a buff kind without a name has no name line",
         Skill(ANIM_TYPE::THROW, SKILL_TYPE::BUFF, 1, 0, HEROBUFF::SP, 8), Totals(20, 0),
         "8#123 " + kOrange + "20" + kClose},
        {"coefficients of 0 add no part",
         Skill(ANIM_TYPE::THROW, SKILL_TYPE::BUFF, 0, 0, HEROBUFF::PDEFFENCEUP, 3), Totals(20, 20),
         "3#123 #126\n"},
        {"move skill", Skill(ANIM_TYPE::MOVE, SKILL_TYPE::MOVE, 0, 0), Totals(20, 20), "#120"},
        {"the move animation wins over the skill type", Skill(ANIM_TYPE::MOVE, SKILL_TYPE::DAMAGE, 1, 1),
         Totals(5, 5), "#120"},
        {"debuff shows nothing", Skill(ANIM_TYPE::THROW, SKILL_TYPE::DEBUFF, 0.5f, 0.5f), Totals(20, 20), ""},
        {"integer part cuts toward zero", Skill(ANIM_TYPE::THROW, SKILL_TYPE::DAMAGE, -0.5f, 0),
         Totals(25, 0), "#121\n25" + kOrange + "-12" + kClose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(skilltip::Contents(c.skill, c.totals, Numbered), c.contents);
    }
}

TEST(SkillTipText, EveryBuffNameMessage) {
    // The message numbers do not simply count up through the kinds, so each pair is pinned here.
    // The -1 is this table's own mark for a kind without a name line and is never looked up.
    const std::vector<std::pair<HEROBUFF, int>> names = {
        {HEROBUFF::HEAL, 124},
        {HEROBUFF::DAMAGE, 125},
        {HEROBUFF::PATTACKUP, 130},
        {HEROBUFF::MATTACKUP, 131},
        {HEROBUFF::ALLATTACKUP, 129},
        {HEROBUFF::PDEFFENCEUP, 126},
        {HEROBUFF::MDEFFENCEUP, 127},
        {HEROBUFF::ALLDEFFENCEUP, 128},
        {HEROBUFF::PATTACKDOWN, 132},
        {HEROBUFF::MATTACKDOWN, 133},
        {HEROBUFF::ALLATTACKDOWN, 134},
        {HEROBUFF::PDFDOWN_ATTACKUP, 135},
        {HEROBUFF::MDFDOWN_ATTACKUP, 136},
        {HEROBUFF::ALLDFDOWN_ATTACKUP, 137},
        {HEROBUFF::NONE, -1},
        {HEROBUFF::SP, -1},
    };
    for (const auto& [buff, msg] : names) {
        SCOPED_TRACE(ToInt(buff));
        // Two turns and coefficients of 0 leave just the turn text and the name line. Without a
        // name the result is "2#123 ", which keeps its trailing space and has no line break.
        const std::string expected = "2#123 " + (msg < 0 ? std::string() : Numbered(msg) + "\n");
        EXPECT_EQ(skilltip::Contents(Skill(ANIM_TYPE::THROW, SKILL_TYPE::BUFF, 0, 0, buff, 2), {}, Numbered),
                  expected);
    }
}

TEST(SkillTipText, TheHealBuffExampleReadsInEnglish) {
    // 31 x 0.5 = 15.5 is cut to 15, and the PDamage coefficient of 0 leaves out the orange part.
    const Skilldata skill = Skill(ANIM_TYPE::THROW, SKILL_TYPE::BUFF, 0, 0.5f, HEROBUFF::HEAL, 10);
    EXPECT_EQ(skilltip::Contents(skill, Totals(0, 31), English),
              "10Turn HP Recovery\n<size=10><color=#00ffffff>(+15)</color></size>");
}

TEST(SkillTipText, RestrictionLabelsFollowTheCostOnlyWhenThereAreAny) {
    struct Case {
        std::vector<uint8_t> codes;
        float cost;
        std::string sub_name;
    };
    // Labels keep the order of the codes: 100 gives #138 and 42 gives #139, so swapping the codes
    // swaps the labels. Codes without a label are skipped, and if none is left the whole size tag
    // goes too. The cost keeps its fraction, as in 12.5.
    const std::vector<Case> cases = {
        {{100, 42}, 100, "SP 100 <size=8> #138 #139</size>"},
        {{}, 30, "SP 30"},
        {{101, 102, 103}, 80, "SP 80 <size=8> #140 #141 #142</size>"},
        {{42, 100}, 50, "SP 50 <size=8> #139 #138</size>"},
        // Plain floor indices, the unused 104 and SELFLOOR have no label.
        {{3, 104, 105}, 12.5f, "SP 12.5"},
        {{105, 102}, 80, "SP 80 <size=8> #141</size>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub_name);
        Skilldata s;
        s.DisablefloorList = c.codes;
        s.SpendSP = c.cost;
        EXPECT_EQ(skilltip::SubName(s, Numbered), c.sub_name);
    }
}

TEST(SkillTipText, TheNameCarriesItsPatternLabel) {
    // M_B has no label, so its name must come back bare, without a trailing space or an empty tag.
    const std::vector<std::pair<TARGET_TYPE, std::string>> cases = {
        {TARGET_TYPE::ONETARGET, "Name <size=8>#143</size>"},
        {TARGET_TYPE::HORIZONTAL, "Name <size=8>#144</size>"},
        {TARGET_TYPE::VERTICAL, "Name <size=8>#145</size>"},
        {TARGET_TYPE::CROSS, "Name <size=8>#146</size>"},
        {TARGET_TYPE::M_T, "Name <size=8>#147</size>"},
        {TARGET_TYPE::M_R, "Name <size=8>#148</size>"},
        {TARGET_TYPE::M_B, "Name"},
    };
    for (const auto& [pattern, name] : cases) {
        Skilldata s;
        s.Name = "Name";
        s.Targettype = pattern;
        EXPECT_EQ(skilltip::Name(s, Numbered), name);
    }
}

}  // namespace
