/*
 * Holds one graphic and the path or name it came from. The graphic's class is picked by the
 * extension, from a registry of factories. A load makes and fills a new graphic first, and only
 * then replaces the held one and calls OnChange, so a load that throws leaves the old graphic in
 * place.
 */
#include "TPicture.h"

#include "AsciiCase.h"
#include "Exception.h"
#include "TJPEGImage.h"

#include <map>

namespace {

// Keyed by lower-case extension. The JPEG class is there before any window can be created.
std::map<std::string, TPicture::TGraphicFactory>& Registry() {
    static std::map<std::string, TPicture::TGraphicFactory> registry = [] {
        std::map<std::string, TPicture::TGraphicFactory> initial;
        // One factory serves both extensions; each call makes a new, empty TJPEGImage.
        const TPicture::TGraphicFactory jpeg = [] {
            return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>());
        };
        initial["jpeg"] = jpeg;
        initial["jpg"] = jpeg;
        return initial;
    }();
    return registry;
}

} // namespace

void TPicture::RegisterFileFormat(const std::string& extension, TGraphicFactory factory) {
    // Lower-cased as lookups are, so a later registration replaces an earlier one whatever its
    // case, including the built-in JPEG entries.
    Registry()[LowerAscii(extension)] = factory;
}

std::string TPicture::FileExtension(const std::string& path) {
    // The last of '.', '\\' or ':' decides, so "photo.JPG" gives "JPG", but "a.b\\c" gives no
    // extension.
    const auto last = path.find_last_of(".\\:");
    if (last == std::string::npos || path[last] != '.')
        return {};
    return path.substr(last + 1);
}

std::unique_ptr<TGraphic> TPicture::NewGraphicFor(const std::string& path) {
    const std::string extension = FileExtension(path);
    const auto found = Registry().find(LowerAscii(extension));
    if (found == Registry().end())
        throw EInvalidGraphic(extension);
    return found->second();
}

void TPicture::LoadFromFile(const std::string& path) {
    auto loaded = NewGraphicFor(path);
    loaded->LoadFromFile(path);
    Assign(std::move(loaded), path);
}

void TPicture::LoadFromMemory(const std::string& name, std::span<const unsigned char> data) {
    auto loaded = NewGraphicFor(name);
    loaded->LoadFromBytes(std::vector<unsigned char>(data.begin(), data.end()));
    Assign(std::move(loaded), name);
}

void TPicture::Assign(std::unique_ptr<TGraphic> loaded, const std::string& from) {
    graphic = std::move(loaded);
    source = from;
    if (OnChange)
        OnChange();
}
