/*
 * Links the game with the web page around it. Outgoing calls go through the page's
 * Module.atelierPage object and fall back quietly when it is absent; incoming ones arrive through
 * the exported atelier_ functions. Attach joins the two sides, handing the store, link and picture
 * hooks over, so it must run before these are needed.
 */
#include "platform/web/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Input.h"

namespace {
// Borrowed from Attach, so the store must outlive the page's calls. Until it is set, a report of
// lost storage is dropped.
PreferenceStore* attachedStore = nullptr;
std::function<std::string(const std::string&)> inspector;

// Text from the page, through a buffer of ours (no allocation on the other side).
std::string PageText(int which) {
    // Room for 1023 bytes and the terminator; stringToUTF8 cuts longer text and returns the length
    // without the terminator.
    std::vector<char> buf(1024);
    int n = EM_ASM_INT(
        {
            var text = Module.atelierPage ? String(Module.atelierPage.text($0) || "") : "";
            return stringToUTF8(text, $1, $2);
        },
        which, buf.data(), static_cast<int>(buf.size()));
    return std::string(buf.data(), static_cast<size_t>(n > 0 ? n : 0));
}
// These numbers are passed to the page's text function, so both sides must agree on them.
enum PageTextKind { kLanguage = 0, kStorageRefused = 1 };
}  // namespace

extern "C" {
// The page calls these.
EMSCRIPTEN_KEEPALIVE void atelier_back() { Input::QueueKey(KeyCode::Escape); }
EMSCRIPTEN_KEEPALIVE const char* atelier_inspect(const char* request) {
    // Static because the page reads the text after the return; the next request overwrites it.
    static std::string answer;
    answer = inspector ? inspector(request ? request : "") : std::string();
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void atelier_storage_lost(const char* why) {
    if (attachedStore) attachedStore->MarkNotKept(std::string("the browser stopped keeping the data folder: ") + why);
}
}

namespace WebPage {

bool Active() { return true; }

std::string DataFolder() { return "/data"; }

int ScreenHeight() {
    return EM_ASM_INT({ return Module.atelierPage ? Module.atelierPage.screenHeight() : 960; });
}

std::string Language() {
    std::string lang = PageText(kLanguage);
    // The browser writes "ru-RU", while a LANG value is "ru_RU".
    for (char& c : lang)
        if (c == '-') c = '_';
    return lang;
}

void Attach(PreferenceStore& store) {
    attachedStore = &store;
    // A refusal may come before there is a store to tell, so it is asked for here; later losses
    // arrive through atelier_storage_lost.
    std::string refused = PageText(kStorageRefused);
    if (!refused.empty()) store.MarkNotKept("the browser refused to keep the data folder (" + refused + ")");
    store.SetCommitListener([] {
        EM_ASM({
            if (Module.atelierPage) Module.atelierPage.committed();
        });
    });
    Application::SetUrlOpener([](const std::string& url) {
        // Designer data only ever names web addresses; anything else stays closed, as on the desktop.
        bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
        // Spaces and control characters are refused anywhere in the address. The unsigned type
        // matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and fail the test
        // as well.
        for (unsigned char c : url)
            if (c <= 0x20 || c == 0x7f) web = false;
        if (!web) {
            Log::Error("not opening '" + url.substr(0, 200) + "': only http and https addresses are opened");
            return false;
        }
        // The page's answer decides the result; without a page object it is 0, reported as not
        // opened.
        return EM_ASM_INT({ return Module.atelierPage ? Module.atelierPage.openUrl(UTF8ToString($0)) : 0; }, url.c_str()) != 0;
    });
    Application::SetPictureSharer([](const std::string& path) {
        // The download is offered under the last part of the path only: "/data/a/b.png" becomes
        // "b.png".
        std::string name = std::filesystem::path(path).filename().string();
        EM_ASM(
            {
                if (Module.atelierPage) Module.atelierPage.offerDownload(UTF8ToString($0), UTF8ToString($1));
            },
            path.c_str(), name.c_str());
    });
}

void SetInspector(std::function<std::string(const std::string&)> fn) { inspector = std::move(fn); }

// The web loop calls this after cancelling its frame callback, with the code the client's Quit
// returned.
void GameEnded(int exitCode) {
    EM_ASM(
        {
            if (Module.atelierPage) Module.atelierPage.gameEnded($0);
        },
        exitCode);
}

}  // namespace WebPage

#else

namespace WebPage {
bool Active() { return false; }
std::string DataFolder() { return {}; }
int ScreenHeight() { return 0; }
std::string Language() { return {}; }
void Attach(PreferenceStore&) {}
// NOLINTNEXTLINE(performance-unnecessary-value-param): the page build keeps the function, so it takes it by value.
void SetInspector(std::function<std::string(const std::string&)>) {}
void GameEnded(int) {}
}  // namespace WebPage

#endif
