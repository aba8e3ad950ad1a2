#pragma once

#include <string>
#include <vector>

// Where the program finds the game's res/ folder when no --res is given: beside itself first
// (an installed program, <prefix>/bin/bopwick, reads <prefix>/share/bopwick/res wherever the
// prefix was moved; the build's own program reads the build's res/ one folder up), then the
// prefix it was built for, then the build tree it came from.
class ZUResourceLookup {
public:
    // The folders to try, in order, for a program at `programPath` (empty: unknown).
    static std::vector<std::string> candidates(const std::string& programPath,
                                               const std::string& installDataDir,
                                               const std::string& buildResDir);

    // The first candidate that holds the game's sprite list; else the last candidate, so the
    // error names a real place.
    static std::string find(const std::vector<std::string>& candidates);

    // This process's own program file, or empty when the system does not say.
    static std::string programPath();
};
