/*
 * Holds the process's one device: the host folder that acts as its root, its settings, and the
 * translation between device paths and host paths. boot() fills a single shared state in layers,
 * each overriding the last: defaults, device.ini, the caller's overrides, then the values of a
 * shared device if there is one. Accessors that need a root call ensure_booted() first, which
 * boots from TESSARINE_DEVICE when nothing has booted yet. Path translation then works against
 * that root, matching names without regard to case.
 */
#include "Device.h"

#include "Clock.h"
#include "DecimalNumber.h"
#include "SharedDevice.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "../src/CaseFold.h"
#include "Utf.h"
#include "../src/kernel/SpecialFolders.h"

namespace tess::device {

namespace fs = std::filesystem;

namespace {

struct State {
    std::mutex mutex;
    bool booted = false;
    bool screen_overridden = false;
    uint64_t boot_count = 0;
    fs::path root;
    DeviceSettings settings;
    std::u16string program_path = u"\\Windows\\tessarine.exe";
};

State& state() {
    // Allocated once and never deleted, so it outlives static objects whatever order they are
    // destroyed in.
    static State* s = new State;  // used from static destructors of other modules
    return *s;
}

// Folds A to Z only and leaves other bytes alone, so the result does not depend on the locale.
std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// "device.ini": one key=value a line; unknown keys and bad values are
// ignored so an old or hand-edited file still boots.
void read_settings_file(const fs::path& file, DeviceSettings& settings) {
    std::ifstream in(file);
    std::string line;
    // A line of 4096 bytes or more ends the reading, so later lines are ignored too; settings read
    // before it stay.
    while (std::getline(in, line) && line.size() < 4096) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        std::string key = lower_ascii(line.substr(0, eq));
        std::string value = line.substr(eq + 1);
        // Drops the carriage return of a Windows line ending and trailing blanks, which
        // parse_decimal would reject: "192\r" becomes "192". Leading blanks are kept, so "dpi=
        // 192" leaves the setting unchanged.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) {
            value.pop_back();
        }
        if (key == "screen_width") {
            if (auto v = parse_decimal(value, 1, 4096))
                settings.screen_width = *v;
        } else if (key == "screen_height") {
            if (auto v = parse_decimal(value, 1, 4096))
                settings.screen_height = *v;
        } else if (key == "dpi") {
            if (auto v = parse_decimal(value, 1, 1000))
                settings.dpi = *v;
        } else if (key == "device_class") {
            if (auto c = parse_device_class(value))
                settings.device_class = *c;
        } else if (key == "os_major") {
            if (auto v = parse_decimal(value, 0, 999999999))
                settings.os_major = *v;
        } else if (key == "os_minor") {
            if (auto v = parse_decimal(value, 0, 999999999))
                settings.os_minor = *v;
        }
    }
}

// Copies only the values that are present, so an absent override keeps what the defaults or the
// file gave.
void apply(const SettingsOverrides& o, DeviceSettings& s) {
    if (o.screen_width)
        s.screen_width = *o.screen_width;
    if (o.screen_height)
        s.screen_height = *o.screen_height;
    if (o.dpi)
        s.dpi = *o.dpi;
    if (o.device_class)
        s.device_class = *o.device_class;
    if (o.os_major)
        s.os_major = *o.os_major;
    if (o.os_minor)
        s.os_minor = *o.os_minor;
}

// Finds the entry of `dir` whose name matches `name` case-insensitively;
// an exact match wins over a folded one.
std::optional<std::string> match_component(const fs::path& dir, const std::u16string& name) {
    std::error_code ec;
    std::string exact = platform::to_utf8(name);
    // Tried first because it needs no directory scan, and because on a case-sensitive host "Skin"
    // and "skin" may both exist.
    if (fs::exists(dir / exact, ec)) {
        return exact;
    }
    std::u16string folded = platform::fold_case(name);
    // Uses the error_code forms, so a missing or unreadable directory ends the loop and counts as
    // no match instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (platform::fold_case(platform::from_utf8(candidate)) == folded) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<DeviceClass> parse_device_class(std::string_view text) {
    std::string lower = lower_ascii(text);
    if (lower == "pocketpc")
        return DeviceClass::PocketPC;
    if (lower == "smartphone")
        return DeviceClass::Smartphone;
    return std::nullopt;
}

void use_large_screen(SettingsOverrides& overrides) {
    overrides.screen_width = 480;
    overrides.screen_height = 640;
    overrides.dpi = 192;
}

// These words must stay ones parse_device_class accepts, since save_settings writes them and the
// next boot reads them back.
const char* device_class_name(DeviceClass device_class) {
    return device_class == DeviceClass::Smartphone ? "smartphone" : "pocketpc";
}

void Device::boot(const fs::path& root, const SettingsOverrides& overrides) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        std::error_code ec;
        fs::create_directories(root, ec);
        // Made absolute so that a later change of the working directory does not move the root.
        s.root = fs::absolute(root, ec);
        // Starts from the defaults on each boot, so nothing from an earlier root's settings
        // carries over.
        s.settings = DeviceSettings{};
        read_settings_file(s.root / "device.ini", s.settings);
        apply(overrides, s.settings);
        // Tests whether a width or height was given, not its value; sizes from device.ini do not
        // count.
        s.screen_overridden = overrides.screen_width || overrides.screen_height;
        s.booted = true;
        ++s.boot_count;
        if (const char* program = std::getenv("TESSARINE_PROGRAM"); program && *program)
            s.program_path = platform::from_utf8(program);
    }
    // Runs after the lock is released, because the mutex is not recursive and Device's methods
    // take it themselves. By now booted is true, so a call to ensure_booted() from there returns
    // at once instead of booting again.
    platform::create_standard_folders();
    // The screen and the kind of device are the device's: a process that
    // joins a running device (a program it started) takes what its maker
    // booted.
    std::shared_ptr<SharedDevice> shared = SharedDevice::current();
    if (shared) {
        std::lock_guard lock(s.mutex);
        s.settings.screen_width = shared->width();
        s.settings.screen_height = shared->height();
        s.settings.dpi = shared->dpi();
        s.settings.device_class = shared->device_class();
        s.settings.os_major = shared->os_major();
        s.settings.os_minor = shared->os_minor();
    }
    // Also called with null when there is no shared device, which detaches the clock from an
    // earlier one.
    Clock::attach(shared.get());
}

bool Device::ensure_booted() {
    if (booted()) {
        return true;
    }
    const char* env = std::getenv("TESSARINE_DEVICE");
    // An empty variable counts as unset. The callers then see false, and root() returns the still
    // empty path.
    if (env == nullptr || *env == '\0') {
        return false;
    }
    boot(env);
    return true;
}

bool Device::booted() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.booted;
}

uint64_t Device::boot_count() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.boot_count;
}

const fs::path& Device::root() {
    ensure_booted();
    return state().root;
}

const DeviceSettings& Device::settings() {
    ensure_booted();
    return state().settings;
}

bool Device::screen_overridden() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.screen_overridden;
}

bool Device::save_settings() {
    if (!ensure_booted()) {
        return false;
    }
    State& s = state();
    // Truncates and rewrites the whole file from the current settings, so comments and unknown
    // keys in a hand-edited one are lost. Overrides given at boot are written as well, and become
    // the stored values.
    std::ofstream out(s.root / "device.ini", std::ios::trunc);
    out << "screen_width=" << s.settings.screen_width << "\n"
        << "screen_height=" << s.settings.screen_height << "\n"
        << "dpi=" << s.settings.dpi << "\n"
        << "device_class=" << device_class_name(s.settings.device_class) << "\n"
        << "os_major=" << s.settings.os_major << "\n"
        << "os_minor=" << s.settings.os_minor << "\n";
    // Flushing before the test brings out write errors still held in the buffer; a file that could
    // not be opened also gives false.
    return static_cast<bool>(out.flush());
}

std::optional<fs::path> Device::host_path(std::u16string_view device_path) {
    // Only absolute device paths are translated; either slash may lead.
    if (!ensure_booted() || device_path.empty() ||
        (device_path[0] != u'\\' && device_path[0] != u'/')) {
        return std::nullopt;
    }
    std::vector<std::u16string> parts;
    size_t start = 0;
    // Runs up to and including size(), where the last part comes out empty and is skipped.
    // "\Windows\\.\a.txt" yields the parts "Windows" and "a.txt".
    while (start <= device_path.size()) {
        size_t end = device_path.find_first_of(u"\\/", start);
        if (end == std::u16string_view::npos) {
            end = device_path.size();
        }
        std::u16string part(device_path.substr(start, end - start));
        start = end + 1;
        if (part.empty() || part == u".") {
            continue;
        }
        if (part == u"..") {
            return std::nullopt;  // nothing may climb out of the device root
        }
        for (char16_t c : part) {
            // A colon could name a drive or stream on some hosts, and a zero would cut the name
            // short in C calls.
            if (c == 0 || c == u':') {
                return std::nullopt;
            }
        }
        parts.push_back(std::move(part));
    }
    fs::path host = root();
    bool exists = true;
    for (const std::u16string& part : parts) {
        std::optional<std::string> match;
        // Once one part is missing, nothing below it can exist, so the rest is appended as
        // written. With only "Windows" on disk, "\WINDOWS\New\a.txt" becomes "Windows/New/a.txt"
        // under the root, a path the caller can create.
        if (exists) {
            match = match_component(host, part);
        }
        if (match) {
            host /= *match;
        } else {
            exists = false;
            host /= platform::to_utf8(part);
        }
    }
    return host;
}

std::optional<std::u16string> Device::device_path(const fs::path& host) {
    if (!ensure_booted()) {
        return std::nullopt;
    }
    std::error_code ec;
    fs::path relative = fs::relative(fs::absolute(host, ec), root(), ec);
    // A first part of ".." means the host path lies outside the root, so it has no device path.
    if (ec || relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    std::u16string out;
    for (const fs::path& part : relative) {
        // The root itself comes out as the relative path ".", which leaves out empty and is
        // returned as a single backslash.
        if (part == ".") {
            continue;
        }
        out += u'\\';
        out += platform::from_utf8(part.string());
    }
    return out.empty() ? u"\\" : out;
}

void Device::set_program_path(std::u16string path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.program_path = std::move(path);
}

std::u16string Device::program_path() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.program_path;
}

}  // namespace tess::device
