#pragma once

#include <array>
#include <string_view>

// English messages, the table of every device language without a table of its own.
// Entry n is message n (the number ends each line). Included only by LanguageTables.cpp,
// which checks that the table holds exactly the 180 messages.
inline constexpr auto kEnglishMessages = std::to_array<std::string_view>({
    "Play",                                    // 0
    "Hero Choose",                             // 1
    "Leaderboards",                            // 2
    "Quit",                                    // 3
    "World Top 10",                            // 4
    "Ranking around Me",                       // 5
    "Choose 5 heroes.",                        // 6
    "Click on the screen and enter the ID.",   // 7
    "HUMAN WARRIOR",                           // 8
    "HUMAN PRIEST",                            // 9
    "HUMAN ARCHER",                            // 10
    "HUMAN WIZARD",                            // 11
    "ORC WARRIOR",                             // 12
    "ORC PRIEST",                              // 13
    "ORC ARCHER",                              // 14
    "ORC WIZARD",                              // 15
    "ORC VERSERKER",                           // 16
    "ORC ROGUE",                               // 17
    "DWARF WARRIOR",                           // 18
    "DWARF BOMBER",                            // 19
    "DWARF ARCHER",                            // 20
    "UNDEAD WARRIOR",                          // 21
    "UNDEAD WIZARD",                           // 22
    "UNDEAD ARCHER",                           // 23
    "IRON WARRIOR",                            // 24
    "Quit",                                    // 25
    "Are you sure you want to quit?",          // 26
    "OK",                                      // 27
    "NO",                                      // 28
    "Connection failed",                       // 29
    "Please wait.",                            // 30
    "Connecting to server..",                  // 31
    "Tip. Love it.",                           // 32
    "Options",                                 // 33
    "Move",                                    // 34
    "Attack",                                  // 35
    "My defense Up",                           // 36
    "defense Up",                              // 37
    "MagicBall",                               // 38
    "Healing",                                 // 39
    "HealingBuff",                             // 40
    "OneShot",                                 // 41
    "PenetratingShot",                         // 42
    "DoubleShot",                              // 43
    "FireBall",                                // 44
    "MagicDamage Up",                          // 45
    "HellFire",                                // 46
    "DoubleAttack",                            // 47
    "defense Up",                              // 48
    "Berserk mode",                            // 49
    "Debuff",                                  // 50
    "Precision",                               // 51
    "Poisoning",                               // 52
    "Electric shock",                          // 53
    "MagicDamage Down",                        // 54
    "Lightning",                               // 55
    "Wielding",                                // 56
    "Back Attack",                             // 57
    "??",                                      // 58
    "Physical Attack",                         // 59
    "Magic Attack",                            // 60
    "Bomb",                                    // 61
    "Multiple bombs",                          // 62
    "SuperBomb",                               // 63
    "Multi Shot",                              // 64
    "Poisoning",                               // 65
    "Back row Poisoning",                      // 66
    "Server connection success",               // 67
    "Finding others..",                        // 68
    " found, Do you want to start the Game?",  // 69
    "Time left:",                              // 70
    "Elapsed time:",                           // 71
    "Please spend slowly.",                    // 72
    "Health",                                  // 73
    "SP",                                      // 74
    "Attack Damage",                           // 75
    "Ability Power",                           // 76
    "Armor",                                   // 77
    "Magic resist",                            // 78
    "Armor Piercing",                          // 79
    "Magic Piercing",                          // 80
    "Health Regen",                            // 81
    "Life Steal",                              // 82
    "Health Belt",                             // 83
    "Giant's Belt",                            // 84
    "HeroSword",                               // 85
    "LegendSword",                             // 86
    "ManaStaff",                               // 87
    "MagicStaff",                              // 88
    "Eye Axe",                                 // 89
    "Ice Axe",                                 // 90
    "Steel armor",                             // 91
    "Magic armor",                             // 92
    "Magic Cloak",                             // 93
    "Wool cloak",                              // 94
    "Blue jacket",                             // 95
    "Jacket of the sun",                       // 96
    "Sharp spear",                             // 97
    "Magic spear",                             // 98
    "Arrow",                                   // 99
    "Wooden crossbow",                         // 100
    "Magic bow",                               // 101
    "Special crossbow",                        // 102
    "Copper Ring",                             // 103
    "Fine ring",                               // 104
    "Ring of Blessing",                        // 105
    "Tooth necklace",                          // 106
    "Blood necklace",                          // 107
    "Magic Gloves",                            // 108
    "Steel Gloves",                            // 109
    "Magic Helm",                              // 110
    "Physical helmet",                         // 111
    "Health Helm",                             // 112
    "Stamina Helm",                            // 113
    "Promote!",                                // 114
    "Demote!",                                 // 115
    "Victory",                                 // 116
    "Defeat",                                  // 117
    "My Turn",                                 // 118
    "Enemy Turn",                              // 119
    "Move the Hero.",                          // 120
    "Attack",                                  // 121
    "Recovery",                                // 122
    "Turn",                                    // 123
    "HP Recovery",                             // 124
    "Damage Over Time",                        // 125
    "Defense Up",                              // 126
    "Magic resist Up",                         // 127
    "All defense Up",                          // 128
    "All Damage Up",                           // 129
    "Attack Damage Up",                        // 130
    "Ability Power Up",                        // 131
    "Attack Damage Down",                      // 132
    "Ability Power Down",                      // 133
    "All Damage Down",                         // 134
    "Defense Down, Attack Damage Up.",         // 135
    "Defense Down, Attack Damage Up.",         // 136
    "Magic resist Down, Ability Power Up.",    // 137
    "Front_first",                             // 138
    "Same_row",                                // 139
    "Front_column",                            // 140
    "Mid_column",                              // 141
    "Back_column",                             // 142
    "One",                                     // 143
    "row",                                     // 144
    "column",                                  // 145
    "Cross",                                   // 146
    "Mid_Top",                                 // 147
    "Mid_Right",                               // 148
    "Normal",                                  // 149
    "Piercing",                                // 150
    "Magic",                                   // 151
    "Siege",                                   // 152
    "Light",                                   // 153
    "Medium",                                  // 154
    "Heavy",                                   // 155
    "UnArmored",                               // 156
    "Speaking",                                // 157
    "Find a User",                             // 158
    "Matching..",                              // 159
    "Please select an item to purchase.",      // 160
    "Refresh",                                 // 161
    "Shop",                                    // 162
    "Continue",                                // 163
    "Back",                                    // 164
    "Quit",                                    // 165
    "BGM",                                     // 166
    "Effect",                                  // 167
    "Graphic Quality",                         // 168
    "Very Low",                                // 169
    "Low",                                     // 170
    "Medium",                                  // 171
    "Hight",                                   // 172
    "Very Hight",                              // 173
    "Damage",                                  // 174
    "Damage received",                         // 175
    "Recovery",                                // 176
    "Item",                                    // 177
    "Me",                                      // 178
    "Enemy",                                   // 179
});
