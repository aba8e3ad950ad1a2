#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// Class names as the source writes them, for comparing an object with a table's row.
struct ZUTestTypes {
    template <typename T>
    static std::string className(const T& object) {
        const char* mangled = typeid(object).name();
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(mangled);
    }
};
