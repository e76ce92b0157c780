#include "CardImages.h"

namespace {

std::string ImagePath(std::string_view stem) {
    std::string path(CardImageFolder);
    path += stem;
    path += CardImageExtension;
    return path;
}

constexpr bool CatalogueInCodeOrder() {
    for (std::size_t i = 0; i < CardCatalogue.size(); ++i)
        if (CardCatalogue[i].Code != CardCode(i + 1))
            return false;
    for (std::size_t i = 0; i < PileCatalogue.size(); ++i)
        if (PileCatalogue[i].State != TPileState(i))
            return false;
    return true;
}
static_assert(CatalogueInCodeOrder(), "the catalogues are looked up by position");

} // namespace

std::string CardImagePath(CardCode code) {
    return ImagePath(code >= 1 && code <= StackSize ? CardCatalogue[code - 1].FileStem : "");
}

std::string PileImagePath(TPileState state) {
    return ImagePath(PileCatalogue[std::size_t(state)].FileStem);
}
