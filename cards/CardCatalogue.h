// The one description of the picture folder: every card with its suit, rank, file and name, and
// the pile pictures. The paths, the words for screen readers, the renderer of the picture set and
// the tests all read it, so a change of folder or extension is one line here.
#pragma once

#include "CardStack.h"

#include <array>
#include <string_view>

// Relative to the working directory, with "\" as the separator as the program has always written
// it; the platform maps the separator to the host's when it opens a file.
inline constexpr std::string_view CardImageFolder = "Tamselspiel\\";
inline constexpr std::string_view CardImageExtension = ".jpg";

enum class TSuit { Herz, Karo, Kreuz, Sch };
// The catalogue's order within a suit, which is not rank order.
enum class TRank { Koenig, Dame, Ass, Zehn, Neun, Acht, Sieben, Bube };

struct TCardEntry {
    CardCode Code;
    TSuit Suit;
    TRank Rank;
    std::string_view FileStem;
    std::string_view DisplayName; // for screen readers; UTF-8
};

// Indexed by code - 1.
inline constexpr std::array<TCardEntry, StackSize> CardCatalogue = {{
    {1, TSuit::Herz, TRank::Koenig, "herz_koenig", "Herz König"},
    {2, TSuit::Herz, TRank::Dame, "herz_dame", "Herz Dame"},
    {3, TSuit::Herz, TRank::Ass, "herz_ass", "Herz Ass"},
    {4, TSuit::Herz, TRank::Zehn, "herz_zehn", "Herz Zehn"},
    {5, TSuit::Herz, TRank::Neun, "herz_neun", "Herz Neun"},
    {6, TSuit::Herz, TRank::Acht, "herz_acht", "Herz Acht"},
    {7, TSuit::Herz, TRank::Sieben, "herz_sieben", "Herz Sieben"},
    {8, TSuit::Herz, TRank::Bube, "herz_bube", "Herz Bube"},
    {9, TSuit::Karo, TRank::Koenig, "karo_koenig", "Karo König"},
    {10, TSuit::Karo, TRank::Dame, "karo_dame", "Karo Dame"},
    {11, TSuit::Karo, TRank::Ass, "karo_ass", "Karo Ass"},
    {12, TSuit::Karo, TRank::Zehn, "karo_zehn", "Karo Zehn"},
    {13, TSuit::Karo, TRank::Neun, "karo_neun", "Karo Neun"},
    {14, TSuit::Karo, TRank::Acht, "karo_acht", "Karo Acht"},
    {15, TSuit::Karo, TRank::Sieben, "karo_sieben", "Karo Sieben"},
    {16, TSuit::Karo, TRank::Bube, "karo_bube", "Karo Bube"},
    {17, TSuit::Kreuz, TRank::Koenig, "kreuz_koenig", "Kreuz König"},
    {18, TSuit::Kreuz, TRank::Dame, "kreuz_dame", "Kreuz Dame"},
    {19, TSuit::Kreuz, TRank::Ass, "kreuz_ass", "Kreuz Ass"},
    {20, TSuit::Kreuz, TRank::Zehn, "kreuz_zehn", "Kreuz Zehn"},
    {21, TSuit::Kreuz, TRank::Neun, "kreuz_neun", "Kreuz Neun"},
    {22, TSuit::Kreuz, TRank::Acht, "kreuz_acht", "Kreuz Acht"},
    {23, TSuit::Kreuz, TRank::Sieben, "kreuz_sieben", "Kreuz Sieben"},
    {24, TSuit::Kreuz, TRank::Bube, "kreuz_bube", "Kreuz Bube"},
    {25, TSuit::Sch, TRank::Koenig, "sch_koenig", "Schippe König"},
    {26, TSuit::Sch, TRank::Dame, "sch_dame", "Schippe Dame"},
    {27, TSuit::Sch, TRank::Ass, "sch_ass", "Schippe Ass"},
    {28, TSuit::Sch, TRank::Zehn, "sch_zehn", "Schippe Zehn"},
    {29, TSuit::Sch, TRank::Neun, "sch_neun", "Schippe Neun"},
    {30, TSuit::Sch, TRank::Acht, "sch_acht", "Schippe Acht"},
    {31, TSuit::Sch, TRank::Sieben, "sch_sieben", "Schippe Sieben"},
    {32, TSuit::Sch, TRank::Bube, "sch_bube", "Schippe Bube"},
}};

// The states a pile (or an empty face-up slot) can show.
enum class TPileState { WithCards, WithCardsAlt, LastCard, Empty };

struct TPileEntry {
    TPileState State;
    std::string_view FileStem;
    std::string_view DisplayName;
};

inline constexpr std::array<TPileEntry, 4> PileCatalogue = {{
    {TPileState::WithCards, "stapel1", "Stapel"},    // cards left; the full pile after a shuffle
    {TPileState::WithCardsAlt, "stapel3", "Stapel"}, // cards left, the alternate view
    {TPileState::LastCard, "stapel2", "letzte Karte"},
    {TPileState::Empty, "leer1", "leer"}, // an empty pile or an empty face-up slot
}};

// What a screen reader says for a card and a pile state; UTF-8. A code outside 1 to 32 has no
// words.
constexpr std::string_view CardDisplayName(CardCode code) {
    return code >= 1 && code <= StackSize ? CardCatalogue[std::size_t(code - 1)].DisplayName
                                          : std::string_view();
}

constexpr std::string_view PileDisplayName(TPileState state) {
    return PileCatalogue[std::size_t(state)].DisplayName;
}
