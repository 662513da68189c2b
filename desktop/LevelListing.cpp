/*
 * Walks the level table in its own order and formats one line per entry, with notes added for a
 * follow-on scene and for an entry that has no create function.
 */
#include "desktop/LevelListing.h"

#include <cstdio>

#include "menus/LevelTable.h"

std::string levelListing() {
    std::string text;
    for (const LevelEntry& entry : levelTable()) {
        char line[160];
        // The precision passes the length, so the text needs no terminating zero; a shorter scene
        // name is padded to 24 columns.
        std::snprintf(line, sizeof line, "%2d  %-24.*s %.*s", entry.level,
                      static_cast<int>(entry.scene.size()), entry.scene.data(),
                      static_cast<int>(entry.title.size()), entry.title.data());
        text += line;
        if (!entry.handsOverTo.empty()) {
            text += ", then ";
            text += entry.handsOverTo;
        }
        if (entry.create == nullptr) text += " (no scene yet: the loading screen stays)";
        text += "\n";
    }
    return text;
}
