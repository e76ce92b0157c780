#include "AccessibilityLibraries.h"

#include <initializer_list>

namespace {

// A function of a loaded library, as the type it is declared with.
template <class Function> bool Find(HMODULE library, const char* name, Function& function) {
    // Through a function type without parameters, which a cast from FARPROC may take.
    function =
        reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
    return function != nullptr;
}

class TLoaded {
public:
    TLoaded()
        : oleacc(LoadLibraryW(L"oleacc.dll")), ole32(LoadLibraryW(L"ole32.dll")),
          oleaut32(LoadLibraryW(L"oleaut32.dll")) {
        decltype(&::CoInitializeEx) initialize = nullptr;
        if (!oleacc || !ole32 || !oleaut32 || !Find(ole32, "CoInitializeEx", initialize) ||
            !Find(ole32, "CoUninitialize", uninitialize) ||
            !Find(oleacc, "CreateStdAccessibleObject", functions.CreateStdAccessibleObject) ||
            !Find(oleacc, "LresultFromObject", functions.LresultFromObject) ||
            !Find(ole32, "CoCreateInstance", functions.CoCreateInstance) ||
            !Find(oleaut32, "SysAllocStringLen", functions.SysAllocStringLen))
            return;
        initialized = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
        complete = true;
    }
    TLoaded(const TLoaded&) = delete;
    TLoaded& operator=(const TLoaded&) = delete;
    ~TLoaded() {
        if (initialized)
            uninitialize();
        for (const HMODULE library : {oleaut32, ole32, oleacc})
            if (library)
                FreeLibrary(library);
    }

    const TAccessibilityLibraries* Functions() const { return complete ? &functions : nullptr; }

private:
    HMODULE oleacc;
    HMODULE ole32;
    HMODULE oleaut32;
    TAccessibilityLibraries functions{};
    decltype(&::CoUninitialize) uninitialize = nullptr;
    bool initialized = false;
    bool complete = false;
};

} // namespace

const TAccessibilityLibraries* AccessibilityLibraries() {
    static const TLoaded loaded;
    return loaded.Functions();
}
