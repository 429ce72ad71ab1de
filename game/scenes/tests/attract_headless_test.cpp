// tundra_headless on the synthetic set through both attract scenes: the
// first runs its 1200 frames on the synthetic list; a poke of
// attract_mode_index to 4 during it makes the alternate scene's 1080 follow;
// the next demo then stops at its scene start, still pending. Two runs give
// the same pictures, and within each scene the pictures change.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/program_run/synthetic_set.h"

namespace {

struct run_output {
    int status;
    std::vector<std::string> err, video;
};

run_output run(const std::string &name) {
    const std::string script = program_run::temp_path("scenes_attract_poke.txt");
    std::system(("printf '500 poke 20AC2C 4\\n' > " + script).c_str());
    const std::string hashes = program_run::temp_path("scenes_attract_video_" + name);
    const program_run::result r =
        program_run::run(std::string(HEADLESS_PROGRAM) + " --rom " + program_run::synthetic_set_folder() + " --frames 5000 --script " + script +
                             " --video-hashes " + hashes,
                         program_run::temp_path("scenes_attract_out_" + name), program_run::temp_path("scenes_attract_err_" + name));
    return {r.status, program_run::lines(r.err), program_run::lines(program_run::read_file(hashes))};
}

// The picture hash of a video hash line "FRAME HASH".
std::string picture(const std::string &line) { return line.substr(line.find(' ') + 1); }

TEST(AttractScenesHeadless, BothScenesRunTheirFramesAndTheNextDemoPlaysItsStage) {
    const run_output a = run("a"), b = run("b");
    // The text screen (its start's frame, 300, its fade-out's ten), the first
    // scene's 1200 and ten, the alternate scene's 1080 and ten, then the demo
    // of set-up 1 (demo_number moved on once): step 2's scene, slot 11, whose
    // translated start runs it to its end; the attract cycle goes on to the
    // next demo (step 13: stage 20, entry 3) at frame 4320, which plays its
    // stage past the run's end.
    const unsigned frame = 1 + 1 + 300 + 10 + 1200 + 10 + 1080 + 10;
    EXPECT_EQ(a.status, 0);
    for (const std::string &l : a.err) EXPECT_EQ(l.rfind("No translated code starts at ", 0), std::string::npos) << l;
    EXPECT_EQ(a.video, b.video);
    EXPECT_EQ(a.err, b.err);
    // Board frames run 31 ahead of the guest's here (the boot's).
    ASSERT_GE(a.video.size(), frame + 31);
    const std::string black = picture(a.video[0]);
    struct window {
        const char *name;
        unsigned first, last;  // guest frames well inside the scene
    };
    for (const window &w : {window{"first scene", 330, 1500}, window{"alternate scene", 1540, 2590}}) {
        SCOPED_TRACE(w.name);
        std::set<std::string> seen;
        for (unsigned f = w.first + 31; f <= w.last + 31; f++) {
            EXPECT_NE(picture(a.video[f]), black) << f;
            seen.insert(picture(a.video[f]));
        }
        EXPECT_GT(seen.size(), 100u);
    }
}

}  // namespace
