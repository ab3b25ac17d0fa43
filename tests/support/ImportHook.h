#pragma once
// For Windows tests that must see how the program uses a system function: while an
// ImportHook lives, the program's import of the function (its entry in the import address
// table of the program's own module, through which a statically linked library calls it too)
// goes to a replacement, which can record the call and pass it on to original().

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace testsupport {

class ImportHook {
public:
    ImportHook(const char* module, const char* function, void* replacement)
    {
        auto* base = reinterpret_cast<std::uint8_t*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             library->Name != 0; ++library) {
            if (lstrcmpiA(reinterpret_cast<const char*>(base + library->Name), module) != 0)
                continue;
            const DWORD namesAt = library->OriginalFirstThunk != 0 ? library->OriginalFirstThunk : library->FirstThunk;
            const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + namesAt);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0)
                    continue;
                m_slot = reinterpret_cast<void**>(&slots->u1.Function);
                m_original = *m_slot;
                write(replacement);
                return;
            }
        }
        throw std::runtime_error(std::string("the program does not import ") + function + " from " + module);
    }
    ~ImportHook() { write(m_original); }
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    template <typename Function>
    Function original() const
    {
        return reinterpret_cast<Function>(m_original);
    }

private:
    void write(void* value)
    {
        DWORD protection = 0;
        VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &protection);
        *m_slot = value;
        VirtualProtect(m_slot, sizeof(void*), protection, &protection);
    }

    void** m_slot { nullptr };
    void* m_original { nullptr };
};

} // namespace testsupport
