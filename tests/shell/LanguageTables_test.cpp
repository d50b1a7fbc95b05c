/*
 * Pins the message tables for Korean, English, Japanese, both Chinese scripts, German and French.
 * Korean and English are compared text by text with a full copy, and the other tables only in
 * their menu and loading rows; their remaining rows are checked by rules instead: valid UTF-8, no
 * gaps, the right script and distinct names. The last tests follow the path from a device locale
 * to a table and on to a message. A message's number is its position, so inserting or moving a row
 * changes what the game shows.
 */
#include "content/texts/LanguageTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <string_view>

#include "support/Utf8.h"

namespace {

using test_support::DecodeUtf8;

static_assert(kMessageTableSize == 180, "the game looks up messages 0 to 179");
// Checks the array type itself as well as the constant, so the two cannot drift apart unnoticed.
static_assert(std::tuple_size_v<MessageTable> == 180);

// One expected message. The number repeats the row's position, so a missing or swapped row is
// noticed by the test that reads the table.
struct KoreanEnglishRow {
    int number;
    std::string_view korean;
    std::string_view english;
};

// Messages 0..179 as the game's texts were written, odd spellings and all.
constexpr KoreanEnglishRow kKoreanEnglish[] = {
    {0, "플레이", "Play"},
    {1, "전술 설정", "Hero Choose"},
    {2, "순위", "Leaderboards"},
    {3, "종료", "Quit"},
    {4, "세계 랭킹 TOP 10", "World Top 10"},
    {5, "내 주변 순위", "Ranking around Me"},
    {6, "5명의 영웅을 배치 하세요.", "Choose 5 heroes."},
    {7, "화면을 클릭 한뒤 아이디를 입력하세요.", "Click on the screen and enter the ID."},
    {8, "인간 전사", "HUMAN WARRIOR"},
    {9, "인간 성직자", "HUMAN PRIEST"},
    {10, "인간 궁수", "HUMAN ARCHER"},
    {11, "인간 마법사", "HUMAN WIZARD"},
    {12, "오크 전사", "ORC WARRIOR"},
    {13, "오크 성직자", "ORC PRIEST"},
    {14, "오크 궁수", "ORC ARCHER"},
    {15, "오크 마법사", "ORC WIZARD"},
    {16, "오크 광전사", "ORC VERSERKER"},
    {17, "오크 도적", "ORC ROGUE"},
    {18, "드워프 전사", "DWARF WARRIOR"},
    {19, "드워프 폭탄병", "DWARF BOMBER"},
    {20, "드워프 궁수", "DWARF ARCHER"},
    {21, "언데드 전사", "UNDEAD WARRIOR"},
    {22, "언데드 마법사", "UNDEAD WIZARD"},
    {23, "언데드 궁수", "UNDEAD ARCHER"},
    {24, "깡통 전사", "IRON WARRIOR"},
    {25, "게임 종료", "Quit"},
    {26, "정말로 게임을 종료하시겠습니까?", "Are you sure you want to quit?"},
    {27, "네", "OK"},
    {28, "아니오", "NO"},
    {29, "접속 실패", "Connection failed"},
    {30, "이동하고 있습니다..", "Please wait."},
    {31, "서버에 연결중입니다.", "Connecting to server.."},
    {32, "Tip. 인생은 기다림의 연속이다.", "Tip. Love it."},
    {33, "설정", "Options"},
    {34, "이동", "Move"},
    {35, "공격", "Attack"},
    {36, "내 방어력 상승", "My defense Up"},
    {37, "방어력 상승", "defense Up"},
    {38, "마력탄", "MagicBall"},
    {39, "힐링", "Healing"},
    {40, "힐링버프", "HealingBuff"},
    {41, "한발", "OneShot"},
    {42, "관통탄", "PenetratingShot"},
    {43, "더블탄", "DoubleShot"},
    {44, "파이어볼", "FireBall"},
    {45, "마법공격력 증가", "MagicDamage Up"},
    {46, "지옥불", "HellFire"},
    {47, "연속공격", "DoubleAttack"},
    {48, "방어력 상승", "defense Up"},
    {49, "광폭화", "Berserk mode"},
    {50, "디버프", "Debuff"},
    {51, "정밀공격", "Precision"},
    {52, "독 공격", "Poisoning"},
    {53, "감전", "Electric shock"},
    {54, "주문력 감소", "MagicDamage Down"},
    {55, "번개", "Lightning"},
    {56, "횡공격", "Wielding"},
    {57, "암살", "Back Attack"},
    {58, "목사", "??"},
    {59, "물리공격", "Physical Attack"},
    {60, "마법공격", "Magic Attack"},
    {61, "폭탄", "Bomb"},
    {62, "다중폭탄", "Multiple bombs"},
    {63, "슈퍼폭탄", "SuperBomb"},
    {64, "멀티샷", "Multi Shot"},
    {65, "전염", "Poisoning"},
    {66, "뒷열 전염", "Back row Poisoning"},
    {67, "서버 접속 성공", "Server connection success"},
    {68, "상대 찾는중..", "Finding others.."},
    {69, "님과 친선전을 시작 하시겠습니까?", " found, Do you want to start the Game?"},
    {70, "남은 시간:", "Time left:"},
    {71, "경과 시간:", "Elapsed time:"},
    {72, "메시지를 천천히 보내세요.", "Please spend slowly."},
    {73, "체력", "Health"},
    {74, "정력", "SP"},
    {75, "공격력", "Attack Damage"},
    {76, "주문력", "Ability Power"},
    {77, "방어력", "Armor"},
    {78, "저항력", "Magic resist"},
    {79, "방어관통", "Armor Piercing"},
    {80, "마법관통", "Magic Piercing"},
    {81, "체력회복", "Health Regen"},
    {82, "체력흡수", "Life Steal"},
    {83, "체력벨트", "Health Belt"},
    {84, "정력벨트", "Giant's Belt"},
    {85, "영웅의검", "HeroSword"},
    {86, "전설의검", "LegendSword"},
    {87, "마력지팡이", "ManaStaff"},
    {88, "마법지팡이", "MagicStaff"},
    {89, "눈알도끼", "Eye Axe"},
    {90, "얼음도끼", "Ice Axe"},
    {91, "강철갑옷", "Steel armor"},
    {92, "마법갑옷", "Magic armor"},
    {93, "마법의망토", "Magic Cloak"},
    {94, "털망토", "Wool cloak"},
    {95, "파란자켓", "Blue jacket"},
    {96, "태양의자켓", "Jacket of the sun"},
    {97, "날카로운창", "Sharp spear"},
    {98, "마법의창", "Magic spear"},
    {99, "화살", "Arrow"},
    {100, "나무석궁", "Wooden crossbow"},
    {101, "마법의활", "Magic bow"},
    {102, "특별한석궁", "Special crossbow"},
    {103, "구리반지", "Copper Ring"},
    {104, "비싼반지", "Fine ring"},
    {105, "축복의반지", "Ring of Blessing"},
    {106, "이빨목걸이", "Tooth necklace"},
    {107, "피의목걸이", "Blood necklace"},
    {108, "마력장갑", "Magic Gloves"},
    {109, "강철장갑", "Steel Gloves"},
    {110, "마법투구", "Magic Helm"},
    {111, "물리투구", "Physical helmet"},
    {112, "체력투구", "Health Helm"},
    {113, "정력투구", "Stamina Helm"},
    {114, "승급!", "Promote!"},
    {115, "강등!", "Demote!"},
    {116, "승리", "Victory"},
    {117, "패배", "Defeat"},
    {118, "내 차례", "My Turn"},
    {119, "상대방 차례", "Enemy Turn"},
    {120, "캐릭터를 이동 시킨다.", "Move the Hero."},
    {121, "즉시 공격", "Attack"},
    {122, "즉시 회복", "Recovery"},
    {123, "턴", "Turn"},
    {124, "체력 회복", "HP Recovery"},
    {125, "지속 피해", "Damage Over Time"},
    {126, "방어력 상승", "Defense Up"},
    {127, "저항력 상승", "Magic resist Up"},
    {128, "모든 방어력 상승", "All defense Up"},
    {129, "모든 공격력 상승", "All Damage Up"},
    {130, "공격력 상승", "Attack Damage Up"},
    {131, "주문력 상승", "Ability Power Up"},
    {132, "공격력 감소", "Attack Damage Down"},
    {133, "주문력 감소", "Ability Power Down"},
    {134, "모든 공격력 감소", "All Damage Down"},
    {135, "방어력을 포기하고 공격력을 상승시킨다.", "Defense Down, Attack Damage Up."},
    {136, "저항력을 포기하고 주문력을 상승시킨다.", "Defense Down, Attack Damage Up."},
    {137, "방어를 포기하고 공격력을 상승시킨다.", "Magic resist Down, Ability Power Up."},
    {138, "전열우선", "Front_first"},
    {139, "동일행", "Same_row"},
    {140, "전열", "Front_column"},
    {141, "중앙열", "Mid_column"},
    {142, "뒷열", "Back_column"},
    {143, "단일", "One"},
    {144, "가로", "row"},
    {145, "세로", "column"},
    {146, "십자", "Cross"},
    {147, "중상", "Mid_Top"},
    {148, "중우", "Mid_Right"},
    {149, "일반", "Normal"},
    {150, "관통", "Piercing"},
    {151, "매직", "Magic"},
    {152, "공성", "Siege"},
    {153, "소형", "Light"},
    {154, "중간", "Medium"},
    {155, "헤비", "Heavy"},
    {156, "비무장", "UnArmored"},
    {157, "말하기", "Speaking"},
    {158, "상대찾기", "Find a User"},
    {159, "상대 찾는중..", "Matching.."},
    {160, "구매할 아이템을 선택하세요.", "Please select an item to purchase."},
    {161, "갱신", "Refresh"},
    {162, "상점", "Shop"},
    {163, "계속하기", "Continue"},
    {164, "뒤로가기", "Back"},
    {165, "게임 종료", "Quit"},
    {166, "배경음악", "BGM"},
    {167, "이펙트", "Effect"},
    {168, "게임품질", "Graphic Quality"},
    {169, "최저품질", "Very Low"},
    {170, "저품질", "Low"},
    {171, "보통", "Medium"},
    {172, "고급", "Hight"},
    {173, "최고급", "Very Hight"},
    {174, "피해량", "Damage"},
    {175, "받은 피해량", "Damage received"},
    {176, "회복량", "Recovery"},
    {177, "아이템", "Item"},
    {178, "나", "Me"},
    {179, "적", "Enemy"},
};

// Expected texts for one message in five languages. Rows are filled by position, so the order of
// these fields must match the columns below. The number is needed for the lookup here, because the
// rows jump from 7 to 29.
struct GivenRow {
    int number;
    std::string_view japanese;
    std::string_view simplified;
    std::string_view traditional;
    std::string_view german;
    std::string_view french;
};

// The main menu and loading screen rows of the other five tables, fixed as written.
constexpr GivenRow kGivenRows[] = {
    {0, "プレイ", "玩游戏", "玩遊戲", "Abspielen", "Jouer"},
    {1, "ヒーロー配置", "战术设定", "戰術設定", "Hero Choose", "Choisissez Héros"},
    {2, "ランク", "等级", "等级", "Bestenlisten", "Classements"},
    {3, "終了", "终止", "终止", "Kündigung", "Quitter"},
    {4, "ランキングTOP10", "世界排名前10名", "世界排名前10名", "World Top 10", "Top 10 mondial"},
    {5, "私に似てランク", "在我周围排名", "在我周圍排名", "Ranking um mich herum",
     "Classement autour de moi"},
    {6, "5人のユニットを配置します。", "5个英雄可供选择", "5個英雄可供選擇", "Wähle 5 Helden.",
     "Choisissez 5 héros."},
    {7, "画面をクリックして名前を入力してください。", "点击屏幕并输入ID", "點擊屏幕並輸入ID",
     "Klicken Sie auf den Bildschirm und geben Sie die ID ein.", "Cliquez sur l'écran et entrez l'ID."},
    {29, "接続に失敗し", "连接失败", "連接失敗", "Verbindung fehlgeschlagen", "La connexion a échoué"},
    {30, "移動します。", "请稍等", "請稍等", "Warten Sie mal.", "S'il vous plaît, attendez."},
    {31, "サーバーへの接続中です。", "连接到服务器", "連接到服務器", "Verbindet...",
     "Connexion au serveur.."},
    {32, "Tip. しばらくお待ちください。", "Tip. 请稍等", "Tip. 請稍等", "Tip. Liebe es.", "Tip. Aimer."},
};

TEST(LanguageTables, KoreanAndEnglishHoldEveryMessageAsWritten) {
    // Stops the test if the sizes differ, because the loop below indexes the expected rows up to
    // the table size and would otherwise read past their end.
    ASSERT_EQ(std::size(kKoreanEnglish), static_cast<std::size_t>(kMessageTableSize));
    for (int n = 0; n < kMessageTableSize; ++n) {
        const KoreanEnglishRow& row = kKoreanEnglish[n];
        // Row n must carry the number n. If a row were left out, this would stop at the gap rather
        // than report a mismatch for each message after it.
        ASSERT_EQ(row.number, n);
        EXPECT_EQ(MessageText(LanguageTable::Korean, n), row.korean) << "message " << n;
        EXPECT_EQ(MessageText(LanguageTable::English, n), row.english) << "message " << n;
    }
}

TEST(LanguageTables, GivenRowsOfTheOtherTablesAreKeptAsWritten) {
    // Only the listed rows are compared, each by its own number; the rows between 7 and 29 and
    // after 32 are covered by the general rules in the later tests.
    for (const GivenRow& row : kGivenRows) {
        EXPECT_EQ(MessageText(LanguageTable::Japanese, row.number), row.japanese) << row.number;
        EXPECT_EQ(MessageText(LanguageTable::ChineseSimplified, row.number), row.simplified) << row.number;
        EXPECT_EQ(MessageText(LanguageTable::ChineseTraditional, row.number), row.traditional) << row.number;
        EXPECT_EQ(MessageText(LanguageTable::German, row.number), row.german) << row.number;
        EXPECT_EQ(MessageText(LanguageTable::French, row.number), row.french) << row.number;
    }
}

// An index outside 0 to 179 gives a fixed text for the table instead of failing. French and
// English answer "none", the other tables an empty string, so a caller cannot recognise a bad
// index by one common value.
TEST(LanguageTables, NumbersOutsideTheTableGiveTheTableDefault) {
    struct Case {
        LanguageTable table;
        std::string_view fallback;
    };
    const Case cases[] = {{LanguageTable::Korean, ""},
                          {LanguageTable::Japanese, ""},
                          {LanguageTable::ChineseSimplified, ""},
                          {LanguageTable::ChineseTraditional, ""},
                          {LanguageTable::German, ""},
                          {LanguageTable::French, "none"},
                          {LanguageTable::English, "none"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultMessage(c.table), c.fallback);
        // Covers both neighbours of the valid range, the extremes of int, and -180, which would
        // land on message 0 if the index were wrapped round by the table size.
        for (int index : {-1, kMessageTableSize, INT_MIN, INT_MAX, -180}) {
            EXPECT_EQ(MessageText(c.table, index), c.fallback) << LanguageTableKey(c.table) << " " << index;
        }
        // The edges of the range are real messages.
        EXPECT_EQ(MessageText(c.table, 0), Messages(c.table)[0]);
        // Message 179 is the last real one. Comparing with the array itself shows that the range
        // check does not cut off an edge, whatever the text says.
        EXPECT_EQ(MessageText(c.table, kMessageTableSize - 1), Messages(c.table)[kMessageTableSize - 1]);
    }
}

TEST(LanguageTables, EveryMessageIsWellFormedUtf8AndTheTranslationsLeaveNoneEmpty) {
    for (LanguageTable table : kLanguageTables) {
        for (int n = 0; n < kMessageTableSize; ++n) {
            const std::string_view text = MessageText(table, n);
            // DecodeUtf8 gives no value for malformed bytes, so a text cut in the middle of a
            // character fails here with its table and number.
            EXPECT_TRUE(DecodeUtf8(text).has_value()) << LanguageTableKey(table) << " " << n;
            // A translation may be empty only where the Korean or the English text is empty too;
            // otherwise a gap would show the player a blank label.
            const bool source_empty = MessageText(LanguageTable::Korean, n).empty() ||
                                      MessageText(LanguageTable::English, n).empty();
            if (!source_empty) {
                EXPECT_FALSE(text.empty()) << LanguageTableKey(table) << " " << n;
            }
        }
    }
}

// Letters of another table's script: a translation pasted into the wrong column.
bool IsForeignLetter(LanguageTable table, char32_t c) {
    using namespace test_support;
    // Han characters are normal in Japanese and Chinese but not in the Korean table, and kana
    // belongs to Japanese alone. Telling simplified from traditional is beyond this check, as both
    // are Han; a separate test does that.
    switch (table) {
        case LanguageTable::Korean:
            return IsKana(c) || IsHan(c);
        case LanguageTable::Japanese:
            return IsHangul(c);
        case LanguageTable::ChineseSimplified:
        case LanguageTable::ChineseTraditional:
            return IsHangul(c) || IsKana(c);
        // German, French and English accept none of the three scripts. Accented letters such as
        // the ü in "Kündigung" pass, since only Hangul, kana and Han are refused.
        default:
            return IsHangul(c) || IsKana(c) || IsHan(c);
    }
}

TEST(LanguageTables, EachTableIsWrittenInItsOwnScript) {
    for (LanguageTable table : kLanguageTables) {
        // Gathered over the whole table, because a single Japanese message may be written without
        // any kana.
        bool has_kana = false;
        for (int n = 0; n < kMessageTableSize; ++n) {
            const auto points = DecodeUtf8(MessageText(table, n));
            // Stops before the value is dereferenced, as malformed text has no code points to look
            // at.
            ASSERT_TRUE(points.has_value());
            for (char32_t c : *points) {
                has_kana = has_kana || test_support::IsKana(c);
                EXPECT_FALSE(IsForeignLetter(table, c)) << LanguageTableKey(table) << " " << n;
            }
        }
        // The letter check alone would accept a Japanese table filled with Chinese text, since Han
        // is allowed there. Requiring kana somewhere in the Japanese table, and nowhere else,
        // closes that gap.
        EXPECT_EQ(has_kana, table == LanguageTable::Japanese) << LanguageTableKey(table);
    }
}

// Rows written for this game (all but 0..7 and 29..32) keep the two Chinese scripts apart.
TEST(LanguageTables, TranslatedChineseRowsUseTheirOwnCharacterSet) {
    // Characters whose simplified and traditional forms differ, such as 战 and 戰. A character
    // written alike in both scripts must not be added to either list, or correct texts would fail.
    const std::u32string simplified_only =
        U"战类灵击护术钢铁级师弹贼兽复剑枪项链头续杀电扫传时间轻无败胜对选买继设乐画";
    const std::u32string traditional_only =
        U"戰類靈擊護術設鋼鐵級師彈賊獸復劍槍項鍊頭續殺電掃傳時間輕無敗勝對選買繼樂畫";
    for (int n = 8; n < kMessageTableSize; ++n) {
        // The fixed rows are skipped because they do not keep the scripts apart: the traditional
        // text of message 2 is "等级", and its 级 is in the simplified list.
        if (n >= 29 && n <= 32) continue;
        const auto simplified = DecodeUtf8(MessageText(LanguageTable::ChineseSimplified, n));
        const auto traditional = DecodeUtf8(MessageText(LanguageTable::ChineseTraditional, n));
        // Both texts must decode before the loops below read them.
        ASSERT_TRUE(simplified && traditional);
        // Each text is searched for characters of the other script, so one row pasted into the
        // wrong column is found and reported by its number.
        for (char32_t c : *simplified)
            EXPECT_EQ(traditional_only.find(c), std::u32string::npos) << n;
        for (char32_t c : *traditional)
            EXPECT_EQ(simplified_only.find(c), std::u32string::npos) << n;
    }
}

// Hero kinds, items and the attack and armour types are told apart by their names alone.
TEST(LanguageTables, NamesOfDifferentThingsAreDistinctInEveryTable) {
    struct Range {
        int first;
        int last;
    };
    // Both ends are included: 8 to 24 are the seventeen hero kinds, 83 to 113 the 31 items, 149 to
    // 156 the attack and armour classes, 138 to 148 the target rows and shapes, and 169 to 173 the
    // graphics qualities.
    const Range ranges[] = {{8, 24}, {83, 113}, {149, 156}, {138, 148}, {169, 173}};
    for (LanguageTable table : kLanguageTables) {
        for (const Range& range : ranges) {
            // A new set for each range, because names need to differ only within their group:
            // English uses "Medium" for the armour class 154 and again for the quality 171, which
            // is allowed.
            std::set<std::string_view> seen;
            for (int n = range.first; n <= range.last; ++n) {
                // insert reports false in its second member when the text is already in the set,
                // so the failure names the later of the two equal messages.
                EXPECT_TRUE(seen.insert(MessageText(table, n)).second)
                    << LanguageTableKey(table) << " message " << n << " repeats " << MessageText(table, n);
            }
        }
    }
}

// Message 69 follows the friend's name directly: languages that separate words with
// spaces start it with one, the others attach it to the name.
TEST(LanguageTables, FriendMatchQuestionJoinsTheNameNaturally) {
    for (LanguageTable table : kLanguageTables) {
        const std::string_view text = MessageText(table, 69);
        // Must stop the test on an empty text, because front() may not be called on an empty view.
        ASSERT_FALSE(text.empty());
        const bool spaced = table == LanguageTable::English || table == LanguageTable::German ||
                            table == LanguageTable::French;
        // Checked in both directions. In English "Kim" gives "Kim found, Do you want to start the
        // Game?", while the Korean text follows the name without a gap; a missing space or a stray
        // one both fail.
        EXPECT_EQ(text.front() == ' ', spaced) << LanguageTableKey(table);
    }
}

// A locale is a language, optionally followed by a script, a region, an encoding or a modifier,
// with either "_" or "-" as the separator. Only Chinese needs more than the language to choose a
// table.
TEST(LanguageTables, LocalePicksTheTable) {
    struct Case {
        std::string_view locale;
        LanguageTable table;
    };
    // For Chinese, a named script outranks the region: "zh-Hans-HK" is simplified although "zh_HK"
    // alone is traditional. Without a script, TW, HK and MO select traditional, while CN, SG and a
    // bare "zh" select simplified. Languages without a table, the "C" and "POSIX" locales and an
    // empty locale fall back to English. The language code is compared whole, so "kok" is not
    // taken for "ko".
    const Case cases[] = {
        {"ko", LanguageTable::Korean},
        {"ko_KR", LanguageTable::Korean},
        {"ko_KR.UTF-8", LanguageTable::Korean},
        {"ko-KR", LanguageTable::Korean},
        {"ja_JP.UTF-8", LanguageTable::Japanese},
        {"ja", LanguageTable::Japanese},
        {"zh", LanguageTable::ChineseSimplified},
        {"zh_CN", LanguageTable::ChineseSimplified},
        {"zh_CN.UTF-8", LanguageTable::ChineseSimplified},
        {"zh_SG", LanguageTable::ChineseSimplified},
        {"zh_Hans", LanguageTable::ChineseSimplified},
        {"zh-Hans", LanguageTable::ChineseSimplified},
        {"zh-Hans-CN", LanguageTable::ChineseSimplified},
        {"zh-Hans-HK", LanguageTable::ChineseSimplified},
        {"zh_TW", LanguageTable::ChineseTraditional},
        {"zh_TW.Big5", LanguageTable::ChineseTraditional},
        {"zh-TW", LanguageTable::ChineseTraditional},
        {"zh_HK", LanguageTable::ChineseTraditional},
        {"zh_MO", LanguageTable::ChineseTraditional},
        {"zh_Hant", LanguageTable::ChineseTraditional},
        {"zh-Hant", LanguageTable::ChineseTraditional},
        {"zh-Hant-TW", LanguageTable::ChineseTraditional},
        {"zh_Hant_HK", LanguageTable::ChineseTraditional},
        {"de", LanguageTable::German},
        {"de_DE.UTF-8", LanguageTable::German},
        {"de_AT", LanguageTable::German},
        {"de_DE@euro", LanguageTable::German},
        {"fr", LanguageTable::French},
        {"fr-CA", LanguageTable::French},
        {"fr_FR.UTF-8", LanguageTable::French},
        {"en", LanguageTable::English},
        {"en_US.UTF-8", LanguageTable::English},
        {"es_ES", LanguageTable::English},
        {"pt_BR.UTF-8", LanguageTable::English},
        {"C", LanguageTable::English},
        {"C.UTF-8", LanguageTable::English},
        {"POSIX", LanguageTable::English},
        {"", LanguageTable::English},
        // Other languages whose codes merely begin with the same letters.
        {"kok_IN", LanguageTable::English},
        {"frr_DE", LanguageTable::English},
        {"dev", LanguageTable::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageTableForLocale(c.locale), c.table) << c.locale;
}

// Follows the whole path from a locale to a text. It includes a language without a table, a region
// not listed above, "en_GB", and a bad index, whose default text depends on the table that the
// locale selected.
TEST(LanguageTables, DeviceLanguageExamples) {
    EXPECT_EQ(MessageText(LanguageTableForLocale("zh_CN"), 0), "玩游戏");
    EXPECT_EQ(MessageText(LanguageTableForLocale("es_ES"), 0), "Play");
    EXPECT_EQ(MessageText(LanguageTableForLocale("ko_KR"), -1), "");
    EXPECT_EQ(MessageText(LanguageTableForLocale("en"), -1), "none");
    EXPECT_EQ(MessageText(LanguageTableForLocale("ko_KR"), 152), "공성");
    EXPECT_EQ(MessageText(LanguageTableForLocale("en_GB"), 152), "Siege");
}

// Fixes the short key of each table. The two Chinese tables need the script in their keys, since
// "zh" alone could not tell them apart.
TEST(LanguageTables, DumpKeysNameEachTableOnce) {
    struct Case {
        LanguageTable table;
        std::string_view key;
    };
    const Case cases[] = {{LanguageTable::Korean, "ko"},
                          {LanguageTable::English, "en"},
                          {LanguageTable::Japanese, "ja"},
                          {LanguageTable::ChineseSimplified, "zh-Hans"},
                          {LanguageTable::ChineseTraditional, "zh-Hant"},
                          {LanguageTable::German, "de"},
                          {LanguageTable::French, "fr"}};
    for (const Case& c : cases) {
        // A changed key fails here even if it still selected the right table, as "zh-CN" would for
        // simplified Chinese.
        EXPECT_EQ(LanguageTableKey(c.table), c.key);
        // A table's key, read back as a locale, selects the same table.
        EXPECT_EQ(LanguageTableForLocale(c.key), c.table) << c.key;
    }
}

}  // namespace
