#include "front/player/eeprom_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t NAME_SIZE = 1100;
constexpr int KEEP_NAMES = 100;  // "<path>.bad", then ".bad.1" to ".bad.99"

void say(const player_eeprom_file *f, const char *format, ...) __attribute__((format(printf, 2, 3)));
void say(const player_eeprom_file *f, const char *format, ...) {
    if (!f->log) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f->log, format, args);
    va_end(args);
    std::fflush(f->log);
}

// Renames from to to unless to exists. Returns 0 or an errno value (EEXIST
// when to is taken). A file system that cannot rename without replacing
// gets a second link instead; the old name is then replaced by the caller.
int rename_no_replace(const char *from, const char *to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    return link(from, to) == 0 ? 0 : errno;
}

// Moves the unloadable file aside under the first free name; 0 or an errno.
int keep_aside(const player_eeprom_file *f) {
    char kept[NAME_SIZE];
    for (int n = 0; n < KEEP_NAMES; n++) {
        const int length = n ? std::snprintf(kept, sizeof kept, "%s.bad.%d", f->path, n)
                             : std::snprintf(kept, sizeof kept, "%s.bad", f->path);
        if (length < 0 || size_t(length) >= sizeof kept) return ENAMETOOLONG;
        const int error = rename_no_replace(f->path, kept);
        if (error == 0) {
            say(f, "%s could not be loaded (%s); it is kept as %s\n", f->path, f->unloadable, kept);
            return 0;
        }
        if (error == ENOENT) return 0;  // it went away by itself: nothing left to keep
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

// The cause of a failed save: an errno value from writing the temporary
// file or renaming it, or minus one from keeping the old file aside.
constexpr int aside_cause(int error) { return -error; }

}  // namespace

bool player_eeprom_path(const char *pref, char *path, size_t size) {
    int n = std::snprintf(path, size, "%sdhm.eeprom", pref ? pref : "");
    if (n < 0 || static_cast<size_t>(n) >= size) {
        if (size) path[0] = 0;
        return false;
    }
    return true;
}

player_eeprom_found player_eeprom_load(player_eeprom_file *f, uint16_t words[64]) {
    f->keep_aside = false;
    f->unloadable[0] = 0;
    if (!f->path || !f->path[0]) return player_eeprom_found::missing;
    struct stat info;
    if (stat(f->path, &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return player_eeprom_found::missing;
        std::snprintf(f->unloadable, sizeof f->unloadable, "%s", std::strerror(errno));
        f->keep_aside = true;
        return player_eeprom_found::unloadable;
    }
    if (!S_ISREG(info.st_mode)) return player_eeprom_found::not_a_file;

    // Only a 128-byte file counts; its size is known before anything is read.
    bool loaded = false;
    FILE *file = std::fopen(f->path, "rb");
    if (!file) {
        std::snprintf(f->unloadable, sizeof f->unloadable, "%s", std::strerror(errno));
    } else {
        long size = -1;
        if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
        uint8_t bytes[PLAYER_EEPROM_BYTES];
        if (size == 0) {
            std::snprintf(f->unloadable, sizeof f->unloadable, "empty");
        } else if (size != static_cast<long>(PLAYER_EEPROM_BYTES)) {
            std::snprintf(f->unloadable, sizeof f->unloadable, "%ld bytes, not %zu", size, PLAYER_EEPROM_BYTES);
        } else if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
            std::snprintf(f->unloadable, sizeof f->unloadable, "cannot be read");
        } else {
            std::memcpy(words, bytes, sizeof bytes);
            loaded = true;
        }
        std::fclose(file);
    }
    f->keep_aside = !loaded;
    return loaded ? player_eeprom_found::loaded : player_eeprom_found::unloadable;
}

int player_eeprom_write(player_eeprom_file *f, const uint16_t words[64]) {
    if (!f->path || !f->path[0]) return ENOENT;
    char temporary[NAME_SIZE];
    int n = std::snprintf(temporary, sizeof temporary, "%s.tmp", f->path);
    if (n < 0 || static_cast<size_t>(n) >= sizeof temporary) return ENAMETOOLONG;
    FILE *file = std::fopen(temporary, "wb");
    if (!file) return errno;
    int error = 0;
    errno = 0;
    if (std::fwrite(words, 1, PLAYER_EEPROM_BYTES, file) != PLAYER_EEPROM_BYTES || std::fflush(file) != 0 ||
        fsync(fileno(file)) != 0)
        error = errno ? errno : EIO;
    if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
    if (!error && f->keep_aside) {
        const int aside = keep_aside(f);
        if (aside) error = aside_cause(aside);
        else f->keep_aside = false;
    }
    if (!error && std::rename(temporary, f->path) != 0) error = errno;
    if (error) std::remove(temporary);
    return error;
}

void player_eeprom_save(player_eeprom_file *f, const uint16_t words[64], uint8_t *dirty) {
    if (!*dirty) return;
    const int cause = player_eeprom_write(f, words);
    if (cause == 0) {
        *dirty = 0;
        return;
    }
    for (int i = 0; i < f->said_count; i++)
        if (f->said[i] == cause) return;
    if (f->said_count < int(sizeof f->said / sizeof f->said[0])) f->said[f->said_count++] = cause;
    if (cause < 0)
        say(f, "%s: the settings were not saved: the file there could not be loaded (%s) and cannot be kept (%s)\n",
            f->path, f->unloadable, std::strerror(-cause));
    else
        say(f, "%s: the settings were not saved: %s\n", f->path, std::strerror(cause));
}
