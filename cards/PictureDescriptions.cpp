#include "PictureDescriptions.h"

#include "CardImages.h"

std::string CardDisplayName(CardCode code) {
    if (code < 1 || code > StackSize)
        return {};
    return std::string(CardCatalogue[code - 1].DisplayName);
}

std::string PictureDescription(const std::string& path) {
    for (const TCardEntry& card : CardCatalogue)
        if (path == CardImagePath(card.Code))
            return std::string(card.DisplayName);
    for (const TPileEntry& pile : PileCatalogue)
        if (path == PileImagePath(pile.State))
            return std::string(pile.DisplayName);
    return {};
}
