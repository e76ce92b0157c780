/*
 * Loads oleacc, ole32 and oleaut32 once, looks up the functions the accessibility code needs, and
 * starts COM on the calling thread. AccessibilityLibraries returns that function table, or null if
 * any library or function is missing.
 */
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

class Win32LoadedLibraries {
public:
    Win32LoadedLibraries()
        : oleacc(LoadLibraryW(L"oleacc.dll")), ole32(LoadLibraryW(L"ole32.dll")),
          oleaut32(LoadLibraryW(L"oleaut32.dll")) {
        decltype(&::CoInitializeEx) initialize = nullptr;
        // Any one missing piece leaves complete false, so Functions returns null and callers never
        // take a function from a partial table.
        if (!oleacc || !ole32 || !oleaut32 || !Find(ole32, "CoInitializeEx", initialize) ||
            !Find(ole32, "CoUninitialize", uninitialize) ||
            !Find(oleacc, "CreateStdAccessibleObject", functions.CreateStdAccessibleObject) ||
            !Find(oleacc, "LresultFromObject", functions.LresultFromObject) ||
            !Find(ole32, "CoCreateInstance", functions.CoCreateInstance) ||
            !Find(oleaut32, "SysAllocStringLen", functions.SysAllocStringLen))
            return;
        // COM is uninitialized at destruction only if this call succeeded.
        initialized = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
        complete = true;
    }
    Win32LoadedLibraries(const Win32LoadedLibraries&) = delete;
    Win32LoadedLibraries& operator=(const Win32LoadedLibraries&) = delete;
    ~Win32LoadedLibraries() {
        if (initialized)
            uninitialize();
        // Freed in the reverse of the load order.
        for (const HMODULE library : {oleaut32, ole32, oleacc})
            if (library)
                FreeLibrary(library);
    }

    const Win32AccessibilityLibraries* Functions() const { return complete ? &functions : nullptr; }

private:
    HMODULE oleacc;
    HMODULE ole32;
    HMODULE oleaut32;
    Win32AccessibilityLibraries functions{};
    decltype(&::CoUninitialize) uninitialize = nullptr;
    bool initialized = false;
    bool complete = false;
};

} // namespace

const Win32AccessibilityLibraries* AccessibilityLibraries() {
    // Built on the first call and released at program exit; every caller gets the same table, or
    // the same null.
    static const Win32LoadedLibraries loaded;
    return loaded.Functions();
}
