// The browser build's property-list reader: the browser's DOMParser reads the XML, in the place
// of pugixml.

#include "engine/particles/PlistDictionary.h"

#include <emscripten.h>

namespace {

// Carries both output addresses through JavaScript as one pointer. It lives on the stack of
// readPlistDictionary, which is enough because the parse calls back before it returns.
struct Reading {
    std::vector<stage::PlistEntry>* entries;
    std::string* error;
};

}  // namespace

// The page frees the three strings as soon as this returns, so nothing may hold on to the
// pointers.
extern "C" EMSCRIPTEN_KEEPALIVE void stage_plist_entry(Reading* reading, const char* key, const char* kind,
                                                       const char* text) {
    reading->entries->push_back({key, kind, text});
}

extern "C" EMSCRIPTEN_KEEPALIVE void stage_plist_error(Reading* reading, const char* error) {
    *reading->error = error;
}

namespace {

// Parses the document and hands each key of its dictionary, with the element after it, to
// stage_plist_entry, or the reason it cannot to stage_plist_error; returns whether it could.
// clang-format off
EM_JS(int, stage_read_plist, (const std::uint8_t* bytes, int size, Reading* reading), {
    const withStrings = (strings, call) => {
        const pointers = strings.map((text) => allocateUTF8(text));
        try {
            call(pointers);
        } finally {
            pointers.forEach((pointer) => _free(pointer));
        }
    };
    const fail = (reason) => {
        withStrings([reason], ([text]) => _stage_plist_error(reading, text));
        return 0;
    };
    let text;
    try {
        // With fatal off, malformed UTF-8 turns into replacement characters instead of throwing.
        text = new TextDecoder("utf-8", {fatal: false}).decode(HEAPU8.subarray(bytes, bytes + size));
    } catch (e) {
        return fail("not a readable XML document (not text)");
    }
    const document = new DOMParser().parseFromString(text, "application/xml");
    const problem = document.getElementsByTagName("parsererror")[0];
    if (problem) {
        // DOMParser does not throw on malformed XML; it returns a document that holds a
        // parsererror element. Only the first line of its text goes into the message.
        const firstLine = (problem.textContent || "").trim().split("\n")[0];
        return fail("not a readable XML document (" + firstLine + ")");
    }
    const root = document.documentElement;
    let dict = null;
    if (root && root.tagName === "plist") {
        // The first dict directly under plist wins; later ones are ignored.
        for (const child of root.children) {
            if (child.tagName === "dict") {
                dict = child;
                break;
            }
        }
    } else if (root && root.tagName === "dict") {
        dict = root;
    }
    if (!dict) return fail("no <dict> in the property list");
    for (const key of dict.children) {
        // Value elements are passed over here, since their key has already taken them. For
        // example, <key>a</key><integer>5</integer> gives ("a", "integer", "5"). A key with
        // nothing after it is still reported, with an empty kind and text, and repeated keys are
        // each reported in document order.
        if (key.tagName !== "key") continue;
        const value = key.nextElementSibling;
        withStrings([key.textContent, value ? value.tagName : "", value ? value.textContent : ""],
                    ([name, kind, content]) => _stage_plist_entry(reading, name, kind, content));
    }
    return 1;
});
// clang-format on

}  // namespace

namespace stage {

// Entries are appended, not cleared first. Each failure is found before the first entry is handed
// over, so false leaves `entries` as it was and sets `error`.
bool readPlistDictionary(std::span<const std::uint8_t> bytes, std::vector<PlistEntry>& entries,
                         std::string& error) {
    Reading reading{&entries, &error};
    return stage_read_plist(bytes.data(), static_cast<int>(bytes.size()), &reading) != 0;
}

}  // namespace stage
