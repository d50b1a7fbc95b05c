/*
 * Calls the rule functions and the message tables and gathers what they return into one ordered
 * JSON object. The small converters each turn one record into JSON, with floats passing through
 * Number and message numbers through English; DumpTables walks the index ranges and stores one
 * section per key. Most rows carry no index of their own: the position in the array is the hero
 * kind, skill slot or item number, so the loop order is part of the format. No state is kept
 * between calls.
 */
#include "scenes/TableDump.h"

#include <string>

#include "base/numbers.h"
#include "battle/rules/CounterTable.h"
#include "battle/rules/RankTier.h"
#include "content/texts/LanguageTables.h"
#include "heroes/tables/HeroDataTable.h"
#include "heroes/tables/ItemTable.h"
#include "heroes/tables/SkillTable.h"

namespace {

using Json = nlohmann::ordered_json;

// Floats as the game holds them, written in their shortest exact form (15.4, not 15.399999618530273).
Json Number(float value) {
    // Parsing the short text gives a JSON number instead of a quoted string. Text that is not
    // valid JSON makes parse throw, which ends the whole dump.
    return Json::parse(base::ShortestFloat(value));
}

// Also handed to GetSkillData and GetContentsText as their text lookup, so the names and
// descriptions in the dump are the English ones.
std::string English(int msg) {
    return std::string(MessageText(LanguageTable::English, msg));
}

Json HeroJson(const HeroData& d) {
    return Json{{"MaxHp", Number(d.MaxHp)},
                {"MaxSp", Number(d.MaxSp)},
                {"PDamage", Number(d.PDamage)},
                {"MDamage", Number(d.MDamage)},
                {"PDeffence", Number(d.PDeffence)},
                {"MDeffence", Number(d.MDeffence)},
                {"PPen", Number(d.PPen)},
                {"MPen", Number(d.MPen)},
                {"PCPen", Number(d.PCPen)},
                {"MCPen", Number(d.MCPen)},
                {"HpRecovery", Number(d.HpRecovery)},
                {"HpSteal", Number(d.HpSteal)},
                {"ATTACKYTYPE", ToInt(d.ATTACKYTYPE)},
                {"DEFFENCETYPE", ToInt(d.DEFFENCETYPE)}};
}

Json SkillJson(const Skilldata& s) {
    // Starting from an explicit array keeps a skill with no disabled floors as [] instead of null.
    Json floors = Json::array();
    for (uint8_t b : s.DisablefloorList)
        floors.push_back(b);
    return Json{{"Name", s.Name},
                {"Animtype", ToInt(s.Animtype)},
                {"Targettype", ToInt(s.Targettype)},
                {"PDamage", Number(s.PDamage)},
                {"MDamage", Number(s.MDamage)},
                {"TargetFloor", ToInt(s.TargetFloor)},
                {"AnimIndex", s.AnimIndex},
                {"DisablefloorList", floors},
                {"SkillType", ToInt(s.SkillType)},
                {"SkillIndex", s.SkillIndex},
                {"SpendSP", Number(s.SpendSP)},
                {"BuffType", ToInt(s.BuffType)},
                {"BuffTurn", s.BuffTurn},
                {"skillicon", s.skillicon}};
}

// Only the fields an item changes, with the amounts it adds.
Json ItemAdds(uint8_t item) {
    // GetItemData writes into the hero it is given, so a fresh one per call keeps one item's
    // amounts out of the next item's.
    HeroData zero;
    rules::GetItemData(zero, item);
    // An item that changes none of the fields gives {} and not null.
    Json adds = Json::object();
    // The pairs copy the values, so the list has to be built after GetItemData has run. The two
    // type fields of HeroData are not part of it.
    const std::pair<const char*, float> fields[] = {{"MaxHp", zero.MaxHp},
                                                    {"MaxSp", zero.MaxSp},
                                                    {"PDamage", zero.PDamage},
                                                    {"MDamage", zero.MDamage},
                                                    {"PDeffence", zero.PDeffence},
                                                    {"MDeffence", zero.MDeffence},
                                                    {"PPen", zero.PPen},
                                                    {"MPen", zero.MPen},
                                                    {"PCPen", zero.PCPen},
                                                    {"MCPen", zero.MCPen},
                                                    {"HpRecovery", zero.HpRecovery},
                                                    {"HpSteal", zero.HpSteal}};
    // A reader takes a missing key as 0; a negative amount is still written.
    for (const auto& [name, value] : fields)
        if (value != 0.0f) adds[name] = Number(value);
    return adds;
}

}  // namespace

nlohmann::ordered_json DumpTables() {
    // Keys keep the order in which they are first assigned, so moving a section below changes the
    // output's layout.
    Json out = Json::object();
    // The hero loops include END itself, so heroes, skills and skill_sp each hold one row more
    // than END's value.
    const int kinds = ToInt(HEROTYPE::END);

    Json heroes = Json::array();
    for (int k = 0; k <= kinds; ++k)
        heroes.push_back(HeroJson(rules::GetHeroData(FromInt<HEROTYPE>(k))));
    out["heroes"] = heroes;

    Json skills = Json::array();
    Json skill_sp = Json::array();
    for (int k = 0; k <= kinds; ++k) {
        Json row = Json::array();
        Json sp = Json::array();
        // Five slots, 0 to 4, for each kind. Both arrays are filled in step, so skills[k][slot]
        // and skill_sp[k][slot] speak of the same skill, though the costs come from two separate
        // functions.
        for (int slot = 0; slot <= 4; ++slot) {
            row.push_back(SkillJson(rules::GetSkillData(FromInt<HEROTYPE>(k), slot, English)));
            sp.push_back(Number(rules::GetSkillSP(FromInt<HEROTYPE>(k), slot)));
        }
        skills.push_back(row);
        skill_sp.push_back(sp);
    }
    out["skills"] = skills;
    out["skill_sp"] = skill_sp;

    Json items = Json::array();
    // Item 0 and item kItemCount are both included, which makes the array position equal to the
    // item number.
    for (int i = 0; i <= rules::kItemCount; ++i) {
        const auto item = static_cast<uint8_t>(i);
        items.push_back(Json{{"adds", ItemAdds(item)},
                             {"price", rules::GetItemPrice(item)},
                             {"name", English(rules::ItemNameMessage(item))},
                             {"contents", rules::GetContentsText(item, English)}});
    }
    out["items"] = items;

    Json counter = Json::array();
    // Rows are attack types and columns defence types: counter[1][2] is attack type 1 against
    // defence type 2.
    for (int a = 0; a < 4; ++a) {
        Json row = Json::array();
        for (int d = 0; d < 4; ++d)
            row.push_back(
                Number(rules::CalcCounter(FromInt<HEROATTACKTYPE>(a), FromInt<HERODEFFENCETYPE>(d))));
        counter.push_back(row);
    }
    out["counter"] = counter;
    // Attack type 4 lies one past the 0 to 3 of the table above; this records the factor
    // CalcCounter gives there.
    out["counter_outside"] =
        Number(rules::CalcCounter(FromInt<HEROATTACKTYPE>(4), FromInt<HERODEFFENCETYPE>(0)));

    Json messages = Json::object();
    for (LanguageTable table : {LanguageTable::Korean, LanguageTable::English, LanguageTable::Japanese,
                                LanguageTable::ChineseSimplified, LanguageTable::ChineseTraditional,
                                LanguageTable::German, LanguageTable::French}) {
        Json texts = Json::array();
        for (std::string_view text : Messages(table))
            texts.push_back(std::string(text));
        messages[std::string(LanguageTableKey(table))] = texts;
    }
    out["messages"] = messages;

    Json tiers = Json::array();
    // Samples, not a full range: neighbours such as 5 and 6 or 899 and 900 show whether the tier
    // changes between them. Points vary fastest, so ranking 2 with -100 points is entry 2 * 7 + 1
    // = 15 of the 42.
    for (int r : {-1, 1, 2, 5, 6, 100})
        for (int p : {-150, -100, 0, 99, 899, 900, 950})
            tiers.push_back(Json{{"ranking", r}, {"points", p}, {"tier", rules::GetRankResultPoint(r, p)}});
    out["rank_tier"] = tiers;
    return out;
}
