/*
 * Holds one constant list of names, grouped by script, and turns a draw into a name from the group
 * that suits the device's language. OpponentName asks SectionFor where the group lies, folds the
 * draw into the group's length and reads the list at that offset. The group bounds are written by
 * hand, so the list, the bounds and kOpponentNameCount have to change together; compile-time
 * checks catch a list that is too short and a last group that does not end with the list. Nothing
 * changes at run time, so the calls need no particular order.
 */
#include "content/texts/OpponentNames.h"

namespace {

// Display names for the computer opponent of a solo match: nicknames of the kind players
// pick, mostly Korean, then Latin script, Japanese and Chinese. None of them is changed by
// the name filter, so a drawn name always looks like one a player could have entered.
// clang-format off
constexpr std::array<std::string_view, kOpponentNameCount> kOpponentNames = {
    // Korean (630).
    "잠든개척자", "느긋한부엉이", "그림자창술사", "새하얀왕자", "한밤부엉이", "겨울눈사람", "숲속사냥꾼", "불꽃상어",
    "눈꽃요정", "무적독수리", "고독한영웅", "떠도는닌자", "빛나는수호자", "바다늑대", "붉은암살자", "조용한검",
    "번개불사조", "푸른여우", "깨어난광전사", "심해술사", "외로운고양이", "외로운광전사", "날쌘술사", "태양검객",
    "햇살검객", "명랑한불사조", "잠든곰", "눈꽃사냥꾼", "황금궁수", "심해상어", "최강사무라이", "귀여운사자",
    "졸린매", "검은탐험가", "작은파수꾼", "별빛곰", "새하얀늑대", "깨어난암살자", "용맹한사냥꾼", "봄날다람쥐",
    "조용한마녀", "하늘독수리", "불멸의대장장이", "조용한유령", "새까만닌자", "깨어난영웅", "불멸의호랑이", "천둥화살",
    "작은곰", "달빛곰", "행운의검", "안개용", "귀여운파수꾼", "전설의마법사", "폭풍성직자", "번개호랑이",
    "불꽃요정", "빛나는고양이", "눈꽃토끼", "검은드래곤", "눈꽃탐험가", "가을요정", "황금곰", "태양사자",
    "햇살파수꾼", "폭풍광전사", "최강독수리", "전장의표범", "배고픈기사", "구름해적", "떠도는곰", "용감한닌자",
    "은빛수호자", "새까만불사조", "강철파수꾼", "붉은별", "폭풍펭귄", "폭풍마법사", "불꽃부엉이", "고독한표범",
    "바람거인", "하얀사냥꾼", "새까만고래", "폭풍닌자", "보라탐험가", "고요한표범", "새하얀궁사", "가을고양이",
    "구름토끼", "용맹한유령", "심해요정", "졸린대장장이", "봄날암살자", "신비한궁수", "초록유령", "가을방랑자",
    "초록부엉이", "잿빛용사", "눈꽃방패", "한밤궁수", "전설의사자", "새벽거인", "하얀용", "잿빛곰",
    "새벽정령", "화염개척자", "신비한골렘", "달빛펭귄", "서리다람쥐", "하늘암살자", "최강늑대", "눈꽃성직자",
    "무적궁수", "어둠의독수리", "불꽃공주", "화염대장장이", "강철토끼", "새하얀까마귀", "붉은사자", "무적펭귄",
    "번개사자", "신비한개척자", "느긋한정령", "고독한판다", "천둥술사", "날쌘곰", "새하얀검객", "무적정령",
    "어둠의다람쥐", "보라방패", "초록주술사", "귀여운개척자", "무적용사", "잠든정령", "외로운토끼", "천둥고양이",
    "명랑한늑대", "느긋한궁사", "잿빛수도승", "무쇠여우", "작은정령", "전장의거인", "번개검", "바다왕자",
    "작은도적", "얼음매", "달빛왕자", "신비한고래", "화염부엉이", "서리정령", "잿빛대장장이", "무쇠늑대",
    "폭풍공주", "느긋한골렘", "얼음기사", "어둠의전사", "황금성직자", "최강성직자", "명랑한거인", "행운의주술사",
    "배고픈늑대", "무적닌자", "꽃잎까마귀", "전설의토끼", "배고픈독수리", "심해표범", "태양곰", "무쇠공주",
    "겨울상어", "불꽃나그네", "안개사자", "빛나는정령", "보라영웅", "안개닌자", "은빛유령", "바람드래곤",
    "깨어난마법사", "귀여운요정", "봄날검객", "햇살기병", "잿빛거인", "강철나그네", "화염사냥꾼", "용감한정령",
    "외로운궁수", "초록다람쥐", "별빛왕자", "폭풍사냥꾼", "폭풍유령", "느긋한판다", "날쌘공주", "고독한사자",
    "태양마녀", "바다방패", "햇살전사", "서리고래", "고요한닌자", "강철기병", "얼음거인", "전장의왕자",
    "번개궁사", "조용한수도승", "강철다람쥐", "심해부엉이", "무쇠왕자", "푸른마법사", "태양별", "바람별",
    "은빛판다", "고독한매", "잠든요정", "푸른상어", "무적검", "숲속도적", "달빛주술사", "졸린골렘",
    "푸른고양이", "눈꽃마법사", "졸린기병", "최강검객", "안개수호자", "가을궁사", "얼음기병", "용맹한궁수",
    "전장의해적", "무적암살자", "느긋한까마귀", "구름성직자", "전설의궁수", "명랑한나그네", "전설의화살", "천둥암살자",
    "잿빛골렘", "황금기사", "무쇠드래곤", "불멸의탐험가", "작은궁수", "붉은까마귀", "작은기병", "배고픈음유시인",
    "은하검", "보라상어", "어둠의드래곤", "검은독수리", "깨어난불사조", "가을다람쥐", "잿빛음유시인", "가을전사",
    "심해검객", "하늘골렘", "태양주술사", "불멸의파수꾼", "별빛불사조", "심해창술사", "최강검", "새하얀해적",
    "느긋한드래곤", "보라요정", "불꽃호랑이", "하늘고래", "새까만기사", "은빛정령", "황금공주", "한밤음유시인",
    "검은요정", "떠도는수호자", "초록거인", "졸린용사", "용맹한대장장이", "떠도는영웅", "태양펭귄", "날쌘파수꾼",
    "구름늑대", "겨울수호자", "천둥골렘", "행운의표범", "불멸의유령", "구름곰", "조용한고양이", "행운의술사",
    "별빛유령", "잠든도적", "무쇠곰", "잿빛왕자", "초록왕자", "귀여운다람쥐", "작은주술사", "신비한달",
    "그림자불사조", "달빛불사조", "달빛술사", "깨어난현자", "작은왕자", "잿빛정령", "천둥도적", "느긋한사무라이",
    "최강해적", "눈꽃선장", "은빛거인", "졸린수호자", "바람창술사", "느긋한암살자", "새까만매", "용맹한용",
    "한밤기병", "얼음사무라이", "하늘도적", "검은정령", "어둠의눈사람", "외로운표범", "바람용", "작은호랑이",
    "바다마법사", "새까만술사", "태양전사", "새하얀토끼", "달빛나그네", "잿빛호랑이", "불꽃여우", "새까만해적",
    "빛나는나그네", "용감한펭귄", "무적상어", "겨울파수꾼", "신비한전사", "새하얀개척자", "불꽃궁수", "초록판다",
    "태양골렘", "그림자궁사", "불꽃늑대", "은빛성직자", "작은방랑자", "전설의방랑자", "조용한창술사", "무쇠수도승",
    "은하사냥꾼", "폭풍사무라이", "고독한나그네", "귀여운용사", "빛나는늑대", "가을성직자", "강철부엉이", "안개사무라이",
    "불멸의판다", "바람방랑자", "폭풍마녀", "어둠의불사조", "졸린궁수", "보라마법사", "새벽기병", "조용한용사",
    "봄날도적", "전장의펭귄", "강철공주", "눈꽃용사", "서리검", "바람궁수", "그림자공주", "은빛토끼",
    "귀여운탐험가", "잿빛성직자", "용맹한닌자", "용맹한화살", "바람화살", "황금영웅", "전장의음유시인", "새벽요정",
    "불멸의상어", "번개여우", "귀여운까마귀", "고요한수도승", "고요한성직자", "조용한요정", "불꽃영웅", "전설의해적",
    "번개매", "번개고래", "고독한곰", "느긋한술사", "무쇠선장", "강철탐험가", "은빛음유시인", "붉은술사",
    "숲속요정", "새까만개척자", "새벽사냥꾼", "천둥여우", "보라검", "날쌘전사", "고독한암살자", "강철술사",
    "새까만궁사", "고독한화살", "불멸의마법사", "햇살정령", "조용한광전사", "졸린마법사", "외로운사냥꾼", "은빛궁사",
    "달빛개척자", "꽃잎기병", "별빛달", "꽃잎영웅", "보라사자", "폭풍고양이", "달빛탐험가", "별빛방랑자",
    "그림자개척자", "불멸의전사", "얼음상어", "안개주술사", "초록사자", "천둥창술사", "화염불사조", "떠도는달",
    "푸른파수꾼", "꽃잎수도승", "은빛궁수", "무쇠방패", "초록현자", "새까만표범", "불꽃기병", "행운의용",
    "명랑한판다", "숲속기병", "달빛달", "새벽수도승", "한밤다람쥐", "외로운검", "전설의나그네", "고독한부엉이",
    "새하얀궁수", "고독한창술사", "화염늑대", "은하정령", "용감한대장장이", "은하기병", "겨울달", "숲속호랑이",
    "하얀곰", "고요한마녀", "하늘나그네", "안개펭귄", "고요한용", "천둥선장", "햇살암살자", "잠든창술사",
    "구름방랑자", "행운의고양이", "번개기병", "빛나는표범", "달빛유령", "심해전사", "은빛부엉이", "용맹한불사조",
    "화염판다", "별빛전사", "불꽃창술사", "검은성직자", "검은늑대", "황금닌자", "빛나는창술사", "잠든용사",
    "구름유령", "새하얀수도승", "귀여운도적", "빛나는고래", "태양궁사", "명랑한다람쥐", "불멸의수도승28", "폭풍마녀40",
    "햇살매96", "귀여운다람쥐96", "달빛선장59", "별빛불사조42", "하늘정령2", "폭풍부엉이82", "배고픈광전사88", "작은골렘88",
    "폭풍고양이77", "작은광전사30", "한밤까마귀2", "가을상어10", "졸린독수리96", "귀여운현자13", "은빛개척자79", "붉은사자26",
    "배고픈왕자11", "빛나는수도승30", "하얀독수리38", "서리표범48", "그림자달47", "용맹한토끼94", "은빛유령26", "용맹한곰52",
    "천둥늑대7", "은하창술사66", "신비한왕자97", "은빛파수꾼14", "구름성직자87", "어둠의선장87", "얼음개척자30", "행운의사무라이87",
    "명랑한선장44", "그림자매48", "새벽판다66", "전장의표범16", "안개화살32", "별빛주술사79", "황금영웅7", "강철궁사43",
    "불꽃술사73", "배고픈골렘25", "눈꽃왕자42", "은하고래95", "햇살드래곤7", "새까만토끼30", "푸른판다2", "무쇠닌자58",
    "잠든궁수24", "눈꽃매55", "하얀해적99", "별빛도적2", "하얀탐험가75", "떠도는방랑자13", "겨울음유시인39", "떠도는개척자10",
    "강철여우24", "무쇠사무라이87", "전장의대장장이76", "얼음방랑자40", "고요한까마귀70", "새벽다람쥐13", "날쌘화살13", "천둥기병2",
    "새하얀전사73", "폭풍전사24", "하늘마법사57", "바람늑대43", "전설의요정79", "불꽃나그네81", "겨울방랑자11", "불멸의궁사83",
    "어둠의궁수98", "번개닌자10", "새하얀암살자69", "꽃잎늑대94", "천둥영웅21", "숲속술사70", "겨울골렘99", "하얀사냥꾼72",
    "용감한까마귀24", "떠도는유령1", "하늘암살자3", "빛나는드래곤10", "안개고래67", "새까만탐험가74", "전장의고래20", "그림자도적15",
    "한밤펭귄91", "화염부엉이90", "행운의검객67", "가을마녀79", "고독한방패52", "무적화살17", "바람파수꾼28", "새까만마녀14",
    "명랑한여우59", "황금곰39", "달려라기사", "꼬마기사", "꼬마표범", "고수고양이", "고수거인", "달려라궁수",
    "오늘도요정", "고수사자", "달려라암살자", "아기암살자", "고수사무라이", "전설상어", "나는주술사", "전설도적",
    "고수영웅", "왕달", "나는요정", "꼬마드래곤", "달려라탐험가", "나는달", "아기성직자", "왕나그네",
    "전설부엉이", "전설다람쥐", "나는여우", "대마왕나그네", "아기호랑이", "아기파수꾼", "대마왕달", "대마왕골렘",
    "오늘도암살자", "왕호랑이", "꼬마사냥꾼", "아기탐험가", "초보탐험가", "대마왕표범", "고수용사", "고수달",
    "달려라상어", "아기고양이", "오늘도유령", "전설수호자", "아기마녀", "초보방랑자", "왕까마귀", "고수나그네",
    "초보공주", "꼬마다람쥐", "왕펭귄", "대마왕수호자", "왕요정", "전설정령", "초보부엉이", "꼬마별",
    "오늘도개척자", "꼬마사자", "아기영웅", "전설왕자", "왕수도승", "초보창술사",
    // Latin script (378).
    "MistyFang", "ShadowClaw", "RustyWing", "NobleOwl", "JadeMonk", "StarWizard",
    "MoonWizard", "StormPaladin", "NightMonk", "LunarMage", "LuckySpirit", "SolarPanda",
    "StormLion", "SolarNinja", "RapidPaladin", "RogueFalcon", "AmberTiger", "IceSpirit",
    "MysticRanger", "NobleCat", "HappyGolem", "StormWizard", "MysticTitan", "SolarFalcon",
    "NobleHunter", "MistyBear", "JadeCat", "GhostShield", "RustyBard", "ThunderBear",
    "SwiftArrow", "DarkMoth", "SleepyDruid", "StormHawk", "StormBlade", "QuietBard",
    "SteelNinja", "RustyGolem", "FrostEagle", "SteelEagle", "SolarFang", "RustyDruid",
    "AmberMoth", "LuckyDruid", "MysticClaw", "BraveDruid", "LuckyBlade", "SilverDruid",
    "EmberDruid", "FireOtter", "RedHeart", "StoneMoth", "DarkCobra", "RogueKnight",
    "MistyMage", "RogueHeart", "StoneViper", "GhostEagle", "MysticDruid", "AmberOwl",
    "BlueKnight", "EmberSoul", "MysticTiger", "StormSword", "MoonBear", "GoldenLion",
    "MoonSoul", "RuneCat", "MoonHawk", "StoneWing", "ThunderHawk", "MoonBlade",
    "RedSpirit", "WildFang", "GhostMoth", "GoldenSoul", "MysticHunter", "GhostHawk",
    "StarRider", "StarViper", "SwiftClaw", "StormBear", "RuneShield", "RustyWizard",
    "SolarViper", "QuietGolem", "GoldenSword", "JadeWing", "JadeLynx", "CrimsonSoul",
    "SilentBard", "StarNinja", "BlackShield", "QuietWizard", "MysticNinja", "GhostKnight",
    "LunarPaladin", "HappyArrow", "DarkArrow", "IronBlade", "SilentSword", "StarLion",
    "LuckyGolem", "HappyMonk", "MistySoul", "StarClaw", "RogueBard", "LunarBard",
    "SkyDragon", "IceHunter", "NightOtter", "ShadowShield", "SolarCat", "AmberHeart",
    "IronWolf", "SteelClaw", "BraveOwl", "QuietHawk", "JadeBlade", "RuneSoul",
    "BlueTiger", "GoldenShield", "WildHunter", "ThunderCat", "MoonOtter", "RuneEagle",
    "GhostArcher", "RogueClaw", "GhostOtter", "DarkTitan", "SolarArcher", "GoldenWizard",
    "NobleFalcon", "DarkHunter", "RapidBlade", "SilverRanger", "SteelPaladin", "WildClaw",
    "EmberNinja", "FireMonk", "WildGolem", "FireFox", "ThunderBlade", "IronWing",
    "JadeCobra", "SkyBear", "LuckyOwl", "SteelHawk", "FrostCat", "WhiteCat",
    "MysticKnight", "StormMage", "ThunderMonk", "MistyRanger", "LuckyWolf", "RogueRider",
    "SilentHawk", "SilverEagle", "MistyArrow", "NightFalcon", "MistyHunter", "SwiftBear",
    "RapidLynx", "AmberFang", "StarFang", "JadePanda", "FireCat", "SteelGolem",
    "WhiteHunter", "RustyPaladin", "ShadowHawk", "AmberSword", "FrostArrow", "IceSword",
    "BlackArrow", "SolarHeart", "StormFox", "FireBear", "SleepyTitan", "WhiteTitan",
    "RedArcher", "SilentGolem", "NightHawk", "HappyViper", "MysticWolf", "BraveMoth",
    "HappyWolf", "GoldenKnight", "HappyOtter", "BlackRider", "GoldenOwl37", "SilverFang88",
    "StormGolem95", "NightClaw36", "RuneFang95", "BlackNinja36", "BraveBlade17", "SilentOwl96",
    "NightOwl67", "StarRider68", "RuneLynx45", "WhiteTiger47", "GhostRaven11", "WildLynx27",
    "EmberPanda3", "ShadowHawk10", "NightBard65", "SteelClaw25", "SteelRaven44", "ShadowFox91",
    "RedSpirit19", "BlueOwl58", "NightHeart81", "IronFalcon52", "IronRanger6", "SkyPaladin49",
    "SolarWing69", "WhiteRaven84", "SteelTitan39", "BlueEagle63", "AmberSword20", "BlueFalcon72",
    "SolarRaven42", "MoonHawk41", "BlackBard25", "SwiftCat62", "RustyGolem76", "AmberWolf98",
    "IceNinja96", "IronCobra47", "NobleLynx30", "SilverLion38", "DarkClaw76", "StormPanda43",
    "NobleSword12", "BlackLion77", "WildBear64", "StoneLynx82", "RedKnight78", "DarkRaven70",
    "QuietViper44", "NightBlade34", "StarFang47", "IronSpirit28", "RustySword53", "JadeNinja92",
    "GhostArrow91", "NightPanda86", "RogueSoul48", "IceWolf26", "RuneTiger69", "MistyHeart30",
    "AmberGolem16", "DarkGolem85", "SwiftRaven95", "IronMoth8", "NightTiger83", "WildRanger17",
    "GhostViper42", "AmberCat93", "SkyLynx43", "IceSoul59", "HappyClaw67", "GhostBard80",
    "IceFalcon77", "SilentWing43", "BlackArrow95", "DarkNinja65", "WildTiger75", "SteelOwl55",
    "LuckyMonk6", "StoneNinja86", "StarRaven20", "BluePanda62", "AmberBlade46", "BlueWolf88",
    "IceArcher92", "LunarBear29", "SolarArrow48", "BlackRaven21", "SkyBlade77", "FireSword39",
    "DarkMonk26", "QuietSoul32", "WhiteLynx16", "MistyFang68", "LuckyRaven99", "DarkHawk75",
    "WhiteGolem54", "QuietBard37", "xXEmberXx", "xXWhiteXx", "xXSolarXx", "xXSilentXx",
    "xXBraveXx", "xXSoulXx", "xXGolemXx", "xXArrowXx", "xXNobleXx", "xXGoldenXx",
    "xXStormXx", "xXRapidXx", "xXRavenXx", "xXOtterXx", "xXRiderXx", "xXNinjaXx",
    "xXHeartXx", "xXRustyXx", "xXFrostXx", "xXDarkXx", "xXHawkXx", "xXOwlXx",
    "xXBearXx", "xXFangXx", "xXMageXx", "xXAmberXx", "xXViperXx", "xXTigerXx",
    "xXLionXx", "xXNightXx", "rogue_monk", "shadow_heart", "swift_druid", "rapid_viper",
    "misty_panda", "ice_hawk", "blue_sword", "ember_sword", "sky_rider", "amber_ranger",
    "swift_spirit", "rogue_fox", "ice_owl", "wild_panda", "blue_blade", "wild_druid",
    "wild_heart", "ghost_wolf", "star_fox", "blue_golem", "amber_raven", "ghost_rider",
    "rusty_falcon", "rapid_otter", "star_ninja", "dark_ranger", "sky_heart", "rusty_soul",
    "noble_druid", "lunar_blade", "frost_knight", "fire_dragon", "happy_bear", "star_ranger",
    "amber_claw", "happy_otter", "iron_tiger", "iron_cobra", "star_spirit", "crimson_moth",
    "TheDruid", "TheMage", "KnightLord", "TheSpirit", "TheShield", "TheCobra",
    "TheHeart", "TheFalcon", "TheTiger", "TheClaw", "RavenLord", "BardLord",
    "TheArcher", "TheFox", "TheSoul", "BearLord", "MageLord", "TheHawk",
    // Japanese (126).
    "みどり丸", "かぜ丸", "かえで侍", "ひなた侍", "ほしの弓", "さくら姫",
    "ほたるの剣", "ゆきの弓", "ほし丸", "ひかりちゃん", "すみれの剣", "ゆきくん",
    "あおいくん", "ひかり侍", "すみれ丸", "しずくの剣", "ひかりの剣", "かぜちゃん",
    "あおいの盾", "しずく侍", "みどりの盾", "そら侍", "あおいの弓", "もみじちゃん",
    "かぜの盾", "さくらの盾", "あかね忍者", "もみじ姫", "つきちゃん", "もみじの盾",
    "りん姫", "こはく姫", "ほたるの弓", "もみじ丸", "なぎさの弓", "つきの弓",
    "つき姫", "そらちゃん", "なぎさ姫", "りん忍者", "ほしくん", "ひなたくん",
    "ゆき丸", "かぜの剣", "つばさの弓", "ゆき姫", "そら丸", "つばさ丸",
    "すみれの盾", "ひなた忍者", "雷の狼", "闇の剣士", "雷の狐", "月影の魔女",
    "嵐の狼", "炎の魔女", "闇の狼", "雷の鴉", "風の剣士", "黒の騎士",
    "蒼の姫", "白銀の魔女", "氷の狐", "氷の弓使い", "月影の旅人", "蒼の鴉",
    "紅の魔女", "桜の魔女", "黒の魔女", "紅の騎士", "風の侍", "桜の旅人",
    "白銀の賢者", "炎の竜", "闇の狐", "雷の騎士", "闇の忍者", "夜の侍",
    "夜の鴉", "嵐の賢者", "炎の忍者", "紅の狼", "月影の狼", "夜の魔女",
    "星屑の狐", "闇の魔女", "炎の賢者", "炎の侍", "星屑の魔女", "紅の狐",
    "夜の狼", "蒼の竜", "黒の姫", "星屑の侍", "霧の竜", "桜の竜",
    "紅の賢者", "雷の魔女", "白銀の騎士", "夜の賢者", "炎の旅人", "嵐の姫",
    "嵐の弓使い", "霧の鴉", "氷の賢者", "霧の旅人", "ハガネ", "アカツキ",
    "ハヤブサ", "クロネコ", "キツネビ", "カゲロウ", "シロウサギ", "シノビ",
    "ミカヅキ", "ネコマタ", "ツキカゲ", "イカヅチ", "ホシクズ", "コガラシ",
    "ユキヒョウ", "アオイソラ", "クレナイ", "ヤタガラス", "ヨザクラ", "ホムラ",
    // Chinese, simplified and traditional characters (126).
    "天之痕", "云之歌", "狼之王", "雪之心", "星之魂", "夜之舞", "影之心", "风之影",
    "月之影", "夜之子", "霜之泪", "狼之魂", "火之翼", "龙之影", "龙之魂", "夜之泪",
    "霜之王", "剑之泪", "霜之歌", "火之魂", "霜之影", "风之子", "天之魂", "云之心",
    "火之王", "雷之舞", "星之翼", "龙之翼", "霜之翼", "血之王", "云之痕", "夜之魂",
    "狼之痕", "雪之舞", "血之歌", "剑之怒", "影之子", "龙之怒", "剑之舞", "雷之子",
    "凌霄法师", "残影法师", "天涯剑客", "冷月法师", "醉月猎人", "紫电骑士", "风云猎人", "青云剑客",
    "寒霜游侠", "苍穹猎人", "狂风猎人", "青云战神", "寒霜骑士", "风云少年", "残影猎人", "铁血行者",
    "逍遥战神", "苍穹战神", "紫电剑客", "天涯猎人", "紫电浪子", "青云浪子", "烈焰游侠", "孤独剑客",
    "孤独战神", "紫电刀客", "青云行者", "流星法师", "凌霄游侠", "烈焰少年", "寒霜行者", "苍穹骑士",
    "青云少年", "凌霄战神", "醉月战神", "天涯浪子", "风云骑士", "铁血骑士", "天涯骑士", "苍穹行者",
    "苍穹浪子", "逍遥法师", "孤独行者", "冷月行者", "醉月行者", "寒霜剑客", "寒霜刀客", "狂風浪子",
    "冷月劍客", "殘影行者", "風雲騎士", "殘影浪子", "殘影劍客", "流星戰神", "天涯行者", "流星獵人",
    "孤獨遊俠", "鐵血戰神", "孤獨獵人", "青雲騎士", "狂風劍客", "狂風刀客", "蒼穹浪子", "醉月戰神",
    "鐵血行者", "冷月刀客", "狂風騎士", "逍遙刀客", "逍遙浪子", "寒霜少年", "風雲行者", "鐵血遊俠",
    "狂風少年", "冷月少年", "紫電刀客", "烈焰法師", "蒼穹少年", "青雲少年", "蒼穹獵人", "殘影騎士",
    "冷月獵人", "蒼穹行者", "孤獨刀客", "逍遙獵人", "青雲戰神", "冷月浪子",
};
// clang-format on

// A short list would leave empty names at the end.
constexpr bool NoEmptyName() {
    // The static_assert below forces this loop to run in the compiler, so walking the 1260 names
    // costs the running game nothing.
    for (std::string_view name : kOpponentNames) {
        // std::array fills elements that have no initializer with empty views. With 1259 names
        // written, the last element would be empty and stop the loop here; an entry written as an
        // empty literal is caught the same way.
        if (name.empty()) return false;
    }
    return true;
}
// Only the short list needs this check, since std::array already rejects more initializers than it
// has elements. Dropping a name therefore fails here until kOpponentNameCount goes down with it,
// and adding one fails to compile until the count goes up.
static_assert(NoEmptyName());

// Where each script's names lie in the list, in its order.
struct Section {
    // A half-open range: the names of a section have the indexes `begin` to `begin + count - 1`.
    // `count` must not be zero, because OpponentName takes a remainder by it.
    std::size_t begin, count;
};
// Indexes 0 to 629. As the first section it pushes the others along: a change in its length moves
// the `begin` of the three below by the same amount.
constexpr Section kKorean{0, 630};
// Indexes 630 to 1007, starting where the Korean names end (0 + 630). German, French and English
// devices share this section.
constexpr Section kLatin{630, 378};
// Indexes 1008 to 1133; the start is the sum of the two sections before it, 630 + 378.
constexpr Section kJapanese{1008, 126};
// Indexes 1134 to 1259, starting at 1008 + 126. Names in simplified characters come first and
// those in traditional characters follow, with no bound between them.
constexpr Section kChinese{1134, 126};
// 1134 + 126 = 1260. This looks only at the end of the last section. Moving a name from one script
// to another leaves the sum as it is, so the inner bounds have to be adjusted by hand; a bound
// left behind would give some device a name in the neighbouring script.
static_assert(kChinese.begin + kChinese.count == kOpponentNameCount);

// Maps seven languages onto four sections. There is no default case, so a compiler that warns
// about unhandled enumerators points here when a language is added.
constexpr Section SectionFor(LanguageTable table) {
    switch (table) {
        case LanguageTable::Korean:
            return kKorean;
        case LanguageTable::Japanese:
            return kJapanese;
        // Both Chinese tables draw from one section, so a device reading traditional characters
        // can meet a name in simplified ones, and the other way round.
        case LanguageTable::ChineseSimplified:
        case LanguageTable::ChineseTraditional:
            return kChinese;
        // The European languages break out to the return below the switch. A value outside the
        // enumeration ends there too, so the caller gets a section with names in it whatever it
        // passes.
        case LanguageTable::German:
        case LanguageTable::French:
        case LanguageTable::English:
            break;
    }
    return kLatin;
}

}  // namespace

// The picks 0 to 1259 spread over a section as its length allows. Each Korean name is reached by
// two picks (1260 / 630), each Japanese or Chinese name by ten (1260 / 126). The Latin section
// does not divide evenly: 3 * 378 = 1134 leaves 126 over, so its first 126 names are reached by
// four picks and the other 252 by three.
std::string_view OpponentName(LanguageTable table, std::size_t pick) {
    const Section section = SectionFor(table);
    // The remainder keeps the index inside the section for a `pick` of any size, and being
    // unsigned it cannot be negative. Pick 700 gives index 0 + 70 for Korean, 630 + 322 = 952 for
    // Latin and 1008 + 70 = 1078 for Japanese. The place in the list decides the name, so sorting
    // a section or inserting a name changes what a given pick yields; a new length changes the
    // remainders as well.
    return kOpponentNames[section.begin + pick % section.count];
}

// The array itself is visible only in this file, so code that walks all the names comes through
// here. The list is handed out by reference, not copied, and both it and the literals its views
// point at last as long as the program, so a caller may keep a view.
const std::array<std::string_view, kOpponentNameCount>& OpponentNameList() {
    return kOpponentNames;
}
