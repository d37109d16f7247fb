#include "engine/web/browser_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// Each call returns a text made with malloc, which the caller frees: the stored text after "+",
// nothing stored as "-", or a failure as "!" and its reason. Touching `localStorage` itself
// throws where storage is refused, so every use is inside the try.
EM_JS(char*, rs_storage_call, (int op, const char* key, const char* value), {
    var answer;
    try {
        var storage = window.localStorage;
        var k = UTF8ToString(key);
        if (op == 0) {
            var stored = storage.getItem(k);
            answer = stored === null ? "-" : "+" + stored;
        } else if (op == 1) {
            storage.setItem(k, UTF8ToString(value));
            answer = "+";
        } else {
            var n = 0;
            var name = k + ".corrupt";
            while (storage.getItem(name) !== null) {
                n += 1;
                name = k + ".corrupt." + n;
            }
            storage.setItem(name, UTF8ToString(value));
            answer = "+" + name;
        }
    } catch (e) {
        var full = e && (e.name === "QuotaExceededError" || e.code === 22);
        answer = "!" + (full ? "the storage is full: " : "storage refused: ") +
                 (e && e.name ? e.name + ", " : "") + (e && e.message ? e.message : String(e));
    }
    var size = lengthBytesUTF8(answer) + 1;
    var out = _malloc(size);
    stringToUTF8(answer, out, size);
    return out;
});

enum class Op { Read = 0, Write = 1, SetAside = 2 };

// False with the reason in `failure`; else the answer's text after its mark in `text`, and
// `stored` says whether anything was there.
bool Call(Op op, const char* key, const std::string& value, std::string& text,
          std::string& failure, bool* stored = nullptr) {
    const std::unique_ptr<char, decltype(&std::free)> answer(
        rs_storage_call(static_cast<int>(op), key, value.c_str()), &std::free);
    const std::string reply(answer.get());
    if (reply.empty() || reply[0] == '!') {
        failure = reply.empty() ? "no answer from the browser" : reply.substr(1);
        return false;
    }
    if (stored != nullptr) {
        *stored = reply[0] == '+';
    }
    text = reply.substr(1);
    return true;
}

}  // namespace

namespace engine::web {

std::string BrowserStorage::name() const {
    return std::string("the browser's storage (") + kKey + ")";
}

bool BrowserStorage::Read(std::string& text, std::string& failure) {
    bool stored = false;
    if (!Call(Op::Read, kKey, {}, text, failure, &stored)) {
        return false;
    }
    if (!stored) {
        text.clear();
    }
    return true;
}

bool BrowserStorage::Write(const std::string& text, std::string& failure) {
    std::string ignored;
    return Call(Op::Write, kKey, text, ignored, failure);
}

bool BrowserStorage::SetAside(const std::string& text, std::string& where, std::string& failure) {
    if (!Call(Op::SetAside, kKey, text, where, failure)) {
        return false;
    }
    where = "\"" + where + "\" in the browser's storage";
    return true;
}

}  // namespace engine::web
