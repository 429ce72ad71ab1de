// The table generator on small source trees of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the table generator script as a child process and compares its exit status, printed text
// and generated files with exact expectations. Each test gets a new temporary folder before it
// starts, and the folder is deleted afterwards. Within a test, sources are written into that
// folder and named on the command line, then the table and pending files are read back from the
// same place.
struct file {
    std::string name, text;
};

struct outcome {
    // Exit code of the script, or -1 when the pipe could not be opened or the command did not exit
    // normally.
    int status;
    std::string output;  // standard output and error
};

class GeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be a writable array: mkdtemp replaces the X's in place, and dir takes the finished
        // name.
        char pattern[] = "/tmp/gen_entries_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    // May be called repeatedly in one test: sources of the same name are overwritten, and older
    // ones stay on disk but are not passed to the script.
    outcome generate(const std::vector<file> &files) {
        std::string command = std::string(DHM_PYTHON) + " " DHM_SOURCE_DIR "/tools/entries/gen_entries.py --root '" +
                              dir + "' --table '" + dir + "/table.cpp' --pending '" + dir + "/pending.cpp'";
        for (const file &f : files) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the script starts.
            std::ofstream(dir + "/" + f.name) << f.text;
            command += " '" + dir + "/" + f.name + "'";
        }
        command += " 2>&1";
        outcome result{-1, ""};
        FILE *pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
        // pclose waits for the command and returns a wait status, not the exit code, hence the
        // decoding below.
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string &name) {
        std::ifstream in(dir + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool exists(const std::string &name) {
        struct stat s;
        return stat((dir + "/" + name).c_str(), &s) == 0;
    }

    std::string dir;
};

// b.cpp is passed first, yet rows come out by address and sub_1318D7, declared in both files, is
// reported at a.cpp:5. sub_100002 is declared in b.cpp but defined in a.cpp, so it is not pending.
TEST_F(GeneratorTest, SortedTableAndPendingRoutines) {
    const auto result = generate({
        {"b.cpp",
         "#include \"runtime/kit.h\"\n"
         "V60_EXTERN(sub_1318D7);\n"
         "V60_EXTERN(sub_100002);\n"
         "V60_ENTRY(sub_FFFFF0) { sub_1318D7(); sub_100002(); }\n"},
        {"a.cpp",
         "#include \"runtime/kit.h\"\n"
         "// V60_ENTRY(sub_0B0000) in a comment is no entry\n"
         "const char *text = \"V60_ENTRY(sub_0C0000)\";\n"
         "V60_EXTERN(sub_0D0000);\n"
         "V60_EXTERN(sub_1318D7);\n"
         "V60_ENTRY(sub_100002) {}\n"
         "V60_ENTRY(sub_0600A7) { sub_0D0000(); }\n"},
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output,
              "translated entries: 3, pending routines: 2\n"
              "  pending sub_0D0000 (called from a.cpp:4)\n"
              "  pending sub_1318D7 (called from a.cpp:5)\n");
    const std::string table = read("table.cpp");
    // The closing brace and the count tie these rows to the table's end; text before them is not
    // compared.
    EXPECT_NE(table.find("    {0x0600A7, sub_0600A7},\n"
                         "    {0x100002, sub_100002},\n"
                         "    {0xFFFFF0, sub_FFFFF0},\n"
                         "};\n"
                         "extern const uint32_t v60_code_entry_count = 3;\n"),
              std::string::npos)
        << table;
    // Skips the preamble; without any "void " substr throws and the test fails.
    EXPECT_EQ(read("pending.cpp").substr(read("pending.cpp").find("void ")),
              "void sub_0D0000() { v60_untranslated(0x0D0000); }\n"
              "void sub_1318D7() { v60_untranslated(0x1318D7); }\n");
}

TEST_F(GeneratorTest, NoRoutinesGiveAnEmptyTable) {
    const auto result = generate({});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "translated entries: 0, pending routines: 0\n");
    EXPECT_NE(read("table.cpp").find("v60_code_entry_count = 0;"), std::string::npos);
}

TEST_F(GeneratorTest, FaultsFailTheBuild) {
    struct row {
        const char *what;
        std::vector<file> files;
        const char *message;
    };
    // Leading newlines set the expected line numbers: three put the second definition on b.cpp:4.
    const row cases[] = {
        {"an address defined twice",
         {{"a.cpp", "\nV60_ENTRY(sub_1318D7) {}\n"}, {"b.cpp", "\n\n\nV60_ENTRY(sub_1318D7) {}\n"}},
         "b.cpp:4: sub_1318D7 is defined again (first at a.cpp:2)\n"},
        {"lower-case digits", {{"a.cpp", "V60_ENTRY(sub_1318d7) {}\n"}},
         "a.cpp:1: V60_ENTRY(sub_1318d7): the name must be sub_ and six upper-case hexadecimal digits\n"},
        {"a short declared name", {{"a.cpp", "V60_EXTERN(sub_13189);\n"}},
         "a.cpp:1: V60_EXTERN(sub_13189): the name must be sub_ and six upper-case hexadecimal digits\n"},
        {"a routine without the marker", {{"a.cpp", "#include \"runtime/kit.h\"\nvoid sub_123456()\n{\n}\n"}},
         "a.cpp:2: sub_123456 is defined without V60_ENTRY, so it would have no table row\n"},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears any table left by an earlier row, so the final check concerns this run alone.
        std::remove((dir + "/table.cpp").c_str());
        const auto result = generate(c.files);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.output, c.message);
        EXPECT_FALSE(exists("table.cpp"));
    }
}

TEST_F(GeneratorTest, UnchangedOutputIsNotRewritten) {
    const std::vector<file> files = {{"a.cpp", "V60_ENTRY(sub_0600A7) {}\n"}};
    ASSERT_EQ(generate(files).status, 0);
    // A time far in the past, so any rewrite would show as a newer modification time.
    const struct utimbuf old_times = {1000000, 1000000};
    utime((dir + "/table.cpp").c_str(), &old_times);
    ASSERT_EQ(generate(files).status, 0);
    struct stat s;
    ASSERT_EQ(stat((dir + "/table.cpp").c_str(), &s), 0);
    EXPECT_EQ(s.st_mtime, 1000000);
}

}  // namespace
