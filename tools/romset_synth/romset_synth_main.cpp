// Writes the synthetic ROM set that the translated program boots from: the
// game's data in a pattern-filled set, with the synthetic sound program, as a
// folder of loose files or as a zip archive. No file that is already there
// is replaced.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/romset_synth/romset_synth.h"
#include "tools/sound_rom_synth/sound_rom_synth.h"

namespace {

// Returns 2, so a caller can tell a malformed command line from a run that failed, which returns
// 1.
int usage() {
    std::fprintf(stderr,
                 "usage: romset_synth FOLDER        write the set's files into FOLDER (made if missing)\n"
                 "       romset_synth --zip FILE    write the set as the zip archive FILE\n");
    return 2;
}

// lstat does not follow symbolic links, so a link counts as present even when its target is
// missing, and the output is not written through it.
bool exists(const std::string &path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

int refuse(const std::string &path) {
    std::fprintf(stderr, "romset_synth: %s is already there; it is not replaced\n", path.c_str());
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    const bool zip = argc == 3 && std::strcmp(argv[1], "--zip") == 0;
    // A lone argument that begins with '-' gets the usage text, so "--zip" without its FILE does
    // not make a folder of that name.
    if (!(argc == 2 && argv[1][0] != '-') && !zip) return usage();
    const std::string out = argv[argc - 1];

    romset_synth::rom_images images = romset_synth::game_images();
    // The sound program has to be in the images before split_files cuts them into files; a later
    // store would not reach the output.
    romset_synth::sound_store(images, synth_sound_rom().image);
    romset_synth::rom_files files;
    std::string error;
    if (!romset_synth::split_files(images, files, error)) {
        std::fprintf(stderr, "romset_synth: %s\n", error.c_str());
        return 1;
    }

    if (zip) {
        if (exists(out)) return refuse(out);
        std::vector<romset_synth::zip_entry> entries;
        for (const romset_synth::rom_file_image &f : files) entries.push_back(romset_synth::stored_entry(f));
        if (!romset_synth::write_zip(out, entries, error)) {
            std::fprintf(stderr, "romset_synth: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    // EEXIST is accepted so that an existing folder can take the set. mkdir makes just the last
    // part of the path, so the parent must be there.
    if (mkdir(out.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "romset_synth: cannot make %s: %s\n", out.c_str(), std::strerror(errno));
        return 1;
    }
    // All names are checked before the first write, so one clash leaves the folder without any new
    // file. The name comes from f.row, the file's row in the table, not from its position in the
    // list.
    for (const romset_synth::rom_file_image &f : files) {
        const std::string path = out + "/" + game_rom_set::files[f.row].name;
        if (exists(path)) return refuse(path);
    }
    if (!romset_synth::write_folder(out, files, error)) {
        std::fprintf(stderr, "romset_synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
