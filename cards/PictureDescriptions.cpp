#include "PictureDescriptions.h"

#include "CardCatalogue.h"

#include <string_view>

std::string CardDisplayName(CardCode code) {
    if (code < 1 || code > StackSize)
        return {};
    return std::string(CardCatalogue[code - 1].DisplayName);
}

// Runs on every picture change of every box: the stem is compared where it stands in the path.
std::string PictureDescription(const std::string& path) {
    std::string_view stem(path);
    if (!stem.starts_with(CardImageFolder) || !stem.ends_with(CardImageExtension))
        return {};
    stem.remove_prefix(CardImageFolder.size());
    stem.remove_suffix(CardImageExtension.size());
    for (const TCardEntry& card : CardCatalogue)
        if (stem == card.FileStem)
            return std::string(card.DisplayName);
    for (const TPileEntry& pile : PileCatalogue)
        if (stem == pile.FileStem)
            return std::string(pile.DisplayName);
    return {};
}
