// The coin screens' Python model (render_coin.py) run from the tests: on the
// program image given, it writes the text layer it expects and the patterns
// of the characters it built.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/program_run/temp_folder.h"

namespace coin_model {

struct picture {
    bool ok = false;
    std::vector<uint16_t> text;                      // 1920 cells from 0x31F000
    std::map<uint8_t, std::string> patterns;         // character: its 32 bytes
    std::string out;                                 // what the model printed
    uint16_t cell(uint32_t address) const { return text.at((address - 0x31F000) / 2); }
};

inline std::string read_file(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A file in a folder of this process's own under the temporary folder.
inline std::string temp(const std::string &name) { return test_temp::own_folder("dhm_coin") + "/" + name; }

// Runs `render_coin.py MODE IMAGE TEXT PATTERNS args` on the image.
inline picture run(const uint8_t *image, size_t size, const std::string &mode, const std::string &args) {
    const std::string image_path = temp("image.bin"), text_path = temp("text.bin"), patterns_path = temp("patterns.bin");
    std::ofstream(image_path, std::ios::binary).write(reinterpret_cast<const char *>(image), std::streamsize(size));
    const std::string command = std::string(PYTHON) + " " + COIN_MODEL + " " + mode + " " + image_path + " " + text_path +
                                " " + patterns_path + " " + args;
    const int status = std::system((command + " >'" + temp("stdout") + "' 2>'" + temp("stderr") + "'").c_str());
    picture p;
    p.out = read_file(temp("stdout"));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << command << "\n" << read_file(temp("stderr"));
        return p;
    }
    const std::string text = read_file(text_path), patterns = read_file(patterns_path);
    if (text.size() != 0xF00 || patterns.size() % 33 != 0) {
        ADD_FAILURE() << "the model's outputs have " << text.size() << " and " << patterns.size() << " bytes";
        return p;
    }
    for (size_t i = 0; i < text.size(); i += 2) p.text.push_back(uint16_t(uint8_t(text[i]) | uint8_t(text[i + 1]) << 8));
    for (size_t i = 0; i < patterns.size(); i += 33) p.patterns[uint8_t(patterns[i])] = patterns.substr(i + 1, 32);
    p.ok = true;
    return p;
}

// The differences of a text layer (1920 cells) from the model's, the first few.
inline std::string text_differences(const std::vector<uint16_t> &got, const picture &expected) {
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < got.size() && i < expected.text.size(); i++)
        if (got[i] != expected.text[i] && shown++ < 12) {
            char line[96];
            std::snprintf(line, sizeof line, "row %zu, column %zu: cell %04X, model %04X\n", i / 64, i % 64, got[i],
                          expected.text[i]);
            out += line;
        }
    return out;
}

}  // namespace coin_model
