#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reads every #include of the folders a table of allowed includes names (format in
// allowed-includes.txt) and reports each one the table does not allow.
class ZULayeringCheck {
public:
    // One line per fault, table faults first, then by file and line, e.g.
    //   objects/ZUObject.cpp:12: includes "scenes/ZUGameScene.h", which objects may not include
    // Paths are from `root`; an empty result means the tree keeps to the table.
    static std::vector<std::string> run(const std::filesystem::path& root, std::string_view table);
};
