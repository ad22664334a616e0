// Saved calculations through the controller: round trips with step back, the
// load prompt, drops, failed saves and a table of malformed files.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ControllerFixture.h"
#include "settings/ArchiveFile.h"
#include "shell/frame/SavedCalculation.h"

namespace {

// Uses the runtime folder named by the environment when there is one, else /tmp; every file these
// tests write lives there, so repeated runs overwrite the same names.
std::string Folder()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    return dir ? dir : "/tmp";
}

// Reads the whole file as raw bytes; a missing or unreadable file gives an empty string rather
// than an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete before the
// next line reads it.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class SavedCalculationTest : public ControllerFixture {
protected:
    // Tests that need delayed steps call MakeEngine again with their own factory, replacing the
    // engine made here.
    void SetUp() override { MakeEngine(); }

    // What the user sees and what step back will walk through.
    struct Snapshot {
        std::string entry;
        bool startOver;
        bool constant;
        StepBackHistory history;
        std::vector<std::string> lines;
        // Holds the text a save would write for this state, so two snapshots are equal only if
        // they would also save the same bytes.
        std::string bytes;
        // Defaulted equality compares every field, so a difference in any one, the step back
        // history included, fails the comparison.
        bool operator==(const Snapshot&) const = default;
        // Used by gtest for failed comparisons; it prints only the entry and the record lines, not
        // the flags, history or bytes.
        friend void PrintTo(const Snapshot& s, std::ostream* out)
        {
            *out << "entry \"" << s.entry << "\", record";
            for (const std::string& line : s.lines)
                *out << " [" << line << "]";
        }
    };
    Snapshot Take()
    {
        Snapshot s{Entry(), m_entryModel.IsStartOver(), m_controller->ConstantJustEntered(),
                   m_controller->GetStepBackHistory(), {}, SaveCalculationText(*m_controller)};
        // Each record line is joined as entry, a bar, then result, so a change in either half
        // shows in the comparison.
        for (int i = 0; i < m_controller->Record().GetEntryCount(); ++i) {
            const auto line = m_controller->Record().GetEntry(i);
            s.lines.push_back(line->m_entryString + "|" + line->m_resultString);
        }
        return s;
    }

    // m_controller belongs to the base class, whose members are built first, so the reference here
    // is bound to an existing controller.
    CCalculationFiles m_files{*m_controller};
    const std::string m_path = Folder() + "/calc.qxv7";
};

TEST_F(SavedCalculationTest, SaveClearLoadGivesBackTheCalculationAndItsStepBacks)
{
    // The cases cover nested brackets with unary keys, a constant, a finished result, an unclosed
    // bracket, a pending operation and the empty calculator.
    for (const char* keys : {"2 * ( 3 + 4 ) - 9 sqrt neg ^ 2 +", "pi *", "1 + 2 = ", "( ( 5", "7 + 8", ""}) {
        m_controller->ClearAll();
        Keys(keys);
        const Snapshot before = Take();
        ASSERT_TRUE(m_files.Save(m_path)) << keys;
        m_controller->ClearAll();
        ASSERT_EQ(m_files.Load(m_path, false), CCalculationFiles::LoadResult::Loaded) << keys;
        // The snapshot includes the saved bytes, so the reloaded state must also save to the same
        // text.
        EXPECT_EQ(Take(), before) << keys;
        EXPECT_TRUE(m_services.boxes.empty()) << keys;

        // Step back through every saved step, against the same walk on a
        // calculation that was never saved.
        std::vector<Snapshot> loadedWalk;
        // Steps back until the history is empty and records the state after each step, so the walk
        // is as long as the saved history.
        while (!m_controller->GetStepBackHistory().empty()) {
            Keys("SB");
            loadedWalk.push_back(Take());
        }
        // Retyping the same keys gives a reference walk that never went through a file; both walks
        // must match step for step.
        m_controller->ClearAll();
        Keys(keys);
        std::vector<Snapshot> typedWalk;
        while (!m_controller->GetStepBackHistory().empty()) {
            Keys("SB");
            typedWalk.push_back(Take());
        }
        EXPECT_EQ(loadedWalk, typedWalk) << keys;
        // The engine's own stack must also be empty, so the loaded history left nothing behind
        // there.
        EXPECT_EQ(m_controller->Engine()->GetStepBackStack().size(), 0u) << keys;
    }
}

TEST_F(SavedCalculationTest, ALoadedCalculationGoesOn)
{
    Keys("2 * ( 3 + 4");
    ASSERT_TRUE(m_files.Save(m_path));
    Keys("C 9");
    m_files.Load(m_path, false);
    // The pending multiply and the open bracket come back from the file: 2 * (3 + 4) = 14, not a
    // result built on the 9.
    Keys(") =");
    EXPECT_EQ(Entry(), "14");
}

TEST_F(SavedCalculationTest, TwoSavesOfOneStateAreIdentical)
{
    Keys("2 * ( 3 + 4 ) - 1");
    ASSERT_TRUE(m_files.Save(m_path));
    const std::string first = ReadFile(m_path);
    ASSERT_TRUE(m_files.Save(m_path));
    // Saving one state twice must give identical bytes, so nothing in the file changes between
    // saves.
    EXPECT_EQ(ReadFile(m_path), first);
    EXPECT_NE(first.find("<CMainFrame class_id=\"0\" tracking_level=\"0\" version=\"0\">"), std::string::npos) << first;
    EXPECT_NE(first.find("<CCalcRecord"), std::string::npos);
    EXPECT_NE(first.find("<CInnerCalc"), std::string::npos);
}

TEST_F(SavedCalculationTest, TheLoadPromptAsksOnlyWhenSomethingWouldBeLost)
{
    Keys("7");
    ASSERT_TRUE(m_files.Save(m_path));

    // Open never asks.
    Keys("C 5 +");
    // With false the question is never asked, even though 5 + is in progress.
    EXPECT_EQ(m_files.Load(m_path, false), CCalculationFiles::LoadResult::Loaded);
    EXPECT_TRUE(m_services.boxes.empty());

    // Drop, command line and hand-over ask while a calculation is there; No keeps it.
    Keys("C 5 +");
    // No answer is queued, the load returns NotAsked, and the entry 5 and both record lines stay.
    EXPECT_EQ(m_files.Load(m_path, true), CCalculationFiles::LoadResult::NotAsked);
    ASSERT_EQ(m_services.boxes.size(), 1u);
    EXPECT_EQ(m_services.boxes[0].caption, "Warning");
    EXPECT_EQ(m_services.boxes[0].text, LoadQuestionText(m_path));
    EXPECT_EQ(Entry(), "5");
    EXPECT_EQ(m_controller->Record().GetEntryCount(), 2);

    // The queued Yes is consumed by the next box, so this load replaces the state with the saved
    // 7.
    m_services.answers.push_back(UiMessageAnswer::Yes);
    EXPECT_EQ(m_files.Load(m_path, true), CCalculationFiles::LoadResult::Loaded);
    EXPECT_EQ(Entry(), "7");

    // An empty calculator showing "0" is replaced without a question; a
    // typed number counts as something.
    m_services.boxes.clear();
    Keys("C");
    EXPECT_EQ(m_files.Load(m_path, true), CCalculationFiles::LoadResult::Loaded);
    EXPECT_TRUE(m_services.boxes.empty());
    Keys("C 3");
    // After C the calculator is empty and the load goes ahead silently; after C 3 a typed digit is
    // enough to make it ask.
    EXPECT_EQ(m_files.Load(m_path, true), CCalculationFiles::LoadResult::NotAsked);
    EXPECT_EQ(m_services.boxes.size(), 1u);
}

TEST_F(SavedCalculationTest, LoadingAndSavingAreRefusedWhileCalculating)
{
    auto factory = std::make_shared<CDelayingFactory>(m_host);
    MakeEngine(factory);
    Keys("4");
    ASSERT_TRUE(m_files.Save(m_path));
    const std::string saved = ReadFile(m_path);
    // A 60000 ms delay keeps the square root running for the rest of the test; C cancels it so
    // Settle can return.
    factory->SetDelay(60000);
    Press("sqrt");
    ASSERT_TRUE(m_controller->IsCalculating());
    const int beeps = m_services.beeps;
    EXPECT_FALSE(m_files.Save(m_path));
    EXPECT_EQ(m_files.Load(m_path, false), CCalculationFiles::LoadResult::Refused);
    // Each refused call beeps once, and neither one writes the file or stops the running step.
    EXPECT_EQ(m_services.beeps, beeps + 2);
    EXPECT_TRUE(m_controller->IsCalculating());
    EXPECT_EQ(ReadFile(m_path), saved);
    Press("C");
    ASSERT_TRUE(Settle());
}

TEST_F(SavedCalculationTest, AStepStartedWhileTheLoadQuestionIsOpenKeepsTheFileOutAfterYes)
{
    auto factory = std::make_shared<CDelayingFactory>(m_host);
    MakeEngine(factory);
    Keys("7");
    ASSERT_TRUE(m_files.Save(m_path));
    Keys("C 4");
    // While the question is up the user starts a square root (a step that
    // reports after a while), then answers Yes.
    factory->SetDelay(1000);
    // The box callback runs while the question is open, so the square root starts between the
    // question and the Yes.
    m_services.onBox = [&] { Press("sqrt"); };
    m_services.answers.push_back(UiMessageAnswer::Yes);
    const int beeps = m_services.beeps;
    // Although the answer is Yes, the load is refused with one beep and no error box because a
    // step is now running.
    EXPECT_EQ(m_files.Load(m_path, true), CCalculationFiles::LoadResult::Refused);
    ASSERT_EQ(m_services.boxes.size(), 1u);  // the question, no error box
    EXPECT_EQ(m_services.boxes[0].caption, "Warning");
    EXPECT_EQ(m_services.beeps, beeps + 1);
    EXPECT_TRUE(m_controller->IsCalculating()) << "the step was cancelled";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Entry(), "2");
    // The step ended as it does without the file.
    const Snapshot after = Take();
    // With no delay, C 4 sqrt gives the reference state; it must equal the state after the delayed
    // step, so the file left no trace.
    factory->SetDelay(0);
    Keys("C 4 sqrt");
    EXPECT_EQ(after, Take());
}

TEST_F(SavedCalculationTest, AFailedSaveTellsTheUserAndLeavesTheFileAsItWas)
{
    Keys("1 + 2");
    ASSERT_TRUE(m_files.Save(m_path));
    const std::string saved = ReadFile(m_path);
    // The extra keys make the new file larger than the saved one.
    Keys("* 123456789 * 987654321 +");
    // A child that may write only a few bytes per file: the new file cannot
    // be written in full.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which would kill the child; ignored, the write
        // fails instead and Save can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child exits 0 only when Save returned false and showed exactly one box with the
        // could-not-save text.
        const bool saved = m_files.Save(m_path);
        const bool told = m_services.boxes.size() == 1 && m_services.boxes[0].text == kCouldNotSave;
        ::_exit(!saved && told ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // WIFEXITED rules out a child killed by a signal; a nonzero status means a check in the child
    // failed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(ReadFile(m_path) == saved) << "the saved file changed";

    // A save where no file can be made.
    EXPECT_FALSE(m_files.Save(Folder() + "/no-such-folder/calc.qxv7"));
    ASSERT_EQ(m_services.boxes.size(), 1u);
    EXPECT_EQ(m_services.boxes[0].text, "Could not save calculation!");
    EXPECT_EQ(m_services.boxes[0].caption, "Error");
}

TEST_F(SavedCalculationTest, EveryFileItSavesLoadsAndALargerFileLeavesTheCalculation)
{
    Keys("2 * ( 3 + 4 ) - 1");
    const Snapshot saved = Take();
    // The snapshot's bytes are exactly what a save writes, so their size sets the limits below.
    const std::size_t size = saved.bytes.size();
    const std::string kept = Folder() + "/kept.qxv7";
    // kept starts as "old" so a refused save can be seen to leave it untouched.
    WriteFile(kept, "old");

    // A limit of exactly the file's size: saved, and loaded back.
    CCalculationFiles atLimit(*m_controller, size);
    ASSERT_TRUE(atLimit.Save(m_path));
    EXPECT_EQ(ReadFile(m_path).size(), size);
    m_controller->ClearAll();
    ASSERT_EQ(atLimit.Load(m_path, false), CCalculationFiles::LoadResult::Loaded);
    EXPECT_EQ(Take(), saved);

    // One byte less: the save is refused with the box before anything is
    // written, and the load is refused with the box before anything is cleared.
    CCalculationFiles belowLimit(*m_controller, size - 1);
    EXPECT_FALSE(belowLimit.Save(kept));
    ASSERT_EQ(m_services.boxes.size(), 1u);
    EXPECT_EQ(m_services.boxes[0].text, kCouldNotSave);
    EXPECT_EQ(ReadFile(kept), "old");
    // The state is changed before the refused load, so a cleared or half-loaded state would differ
    // from current.
    Keys("* 5 +");
    const Snapshot current = Take();
    m_services.boxes.clear();
    EXPECT_EQ(belowLimit.Load(m_path, false), CCalculationFiles::LoadResult::Failed);
    ASSERT_EQ(m_services.boxes.size(), 1u);
    EXPECT_EQ(m_services.boxes[0].text, CouldNotOpenText(m_path));
    EXPECT_EQ(Take(), current);

    // The program's own limit: a file one byte over it is not read at all.
    {
        std::ofstream huge(kept, std::ios::binary | std::ios::trunc);
        // Seeking past the end and writing one byte makes a file of kMaxArchiveFileBytes + 1 bytes
        // without writing the gap.
        huge.seekp(std::streamoff(kMaxArchiveFileBytes));
        huge.put('x');
    }
    m_services.boxes.clear();
    EXPECT_EQ(m_files.Load(kept, false), CCalculationFiles::LoadResult::Failed);
    EXPECT_EQ(m_services.boxes.size(), 1u);
    EXPECT_EQ(Take(), current);
    Keys("1 =");
    EXPECT_EQ(Entry(), "10");  // 2 * (3 + 4) - 1 * 5 + 1
}

// One drop: the dropped paths, whether they should load, and the message expected, empty when
// there is none.
struct DropCase {
    std::vector<std::string> paths;
    bool load;
    const char* message;
};

TEST(CalculationDrop, OneFileWithTheExtensionInAnyCaseIsLoaded)
{
    // Only the last part of the name counts, with the extension in any case; a folder carrying it,
    // a longer or shorter extension, or two files do not load, and an empty drop says nothing.
    const std::vector<DropCase> cases{
        {{"/x/CALC.QxV7"}, true, ""},
        {{"/x/calc.qxv7"}, true, ""},
        {{"/x/a.b.QXV7"}, true, ""},
        {{"/x/calc.qxv"}, false, kNotACalculationFile},
        {{"/x/calc.qxv77"}, false, kNotACalculationFile},
        {{"/x/calc"}, false, kNotACalculationFile},
        {{"/x.qxv7/calc"}, false, kNotACalculationFile},
        {{"/x/a.qxv7", "/x/b.qxv7"}, false, kDropOneFile},
        {{}, false, ""},
    };
    for (const auto& c : cases) {
        const auto decision = CCalculationFiles::DecideDrop(c.paths);
        const std::string first = c.paths.empty() ? "" : c.paths.front();
        EXPECT_EQ(decision.load, c.load) << first;
        EXPECT_EQ(decision.message, c.message) << first;
        // Only a loading decision is checked for its path, which must be the one dropped.
        if (c.load) {
            EXPECT_EQ(decision.path, first);
        }
    }
}

// ---------------------------------------------------------------- malformed files

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Replaces only the first occurrence; when from is absent the text comes back unchanged, which
    // the check in the loop below catches.
    const auto at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(SavedCalculationTest, AMalformedFileGivesTheBoxAndLeavesTheCalculationAsItWas)
{
    Keys("2 * ( 3 + 4 ) - 1");
    ASSERT_TRUE(m_files.Save(m_path));
    const std::string good = ReadFile(m_path);
    // cut(n) keeps the first n bytes of the good file, giving truncations at chosen points.
    const auto cut = [&](std::size_t n) { return good.substr(0, n); };

    const std::vector<std::pair<std::string, std::string>> cases{
        {"empty", ""},
        {"text", "hello, world\n"},
        {"other xml", "<?xml version=\"1.0\"?><a><b/></a>"},
        {"cut in the header", cut(60)},
        {"cut in the frame", cut(good.find("<m_stepBackHistory") + 20)},
        {"cut in the record", cut(good.find("<CCalcRecord") + 200)},
        {"cut before the end", cut(good.size() - 30)},
        {"no closing tag", Replace(good, "</boost_serialization>", "")},
        {"later library", Replace(good, "version=\"18\"", "version=\"99\"")},
        {"wrong item name", Replace(good, "m_bConstantJustEntered>", "m_bConstant>")},
        {"bad step kind", Replace(good, "<sbType>0</sbType>", "<sbType>7</sbType>")},
        {"step number not a number", Replace(good, "<calcEditEntry>2</calcEditEntry>", "<calcEditEntry>x</calcEditEntry>")},
        {"forged count", Replace(good, "<count>", "<count>99999")},
        {"bad bool", Replace(good, "<bIsCalcEditSetToStartOver>0<", "<bIsCalcEditSetToStartOver>7<")},
        {"bad number", Replace(good, "<serializationString>", "<serializationString>abc")},
        {"bad operator", Replace(good, "<m_calcState>1</m_calcState>", "<m_calcState>9</m_calcState>")},
        {"nul byte", Replace(good, "CInnerCalc", std::string("CInner\0alc", 10))},
    };
    // A folder with the extension and a path that does not exist are tried after the table, since
    // neither can be given as bytes.
    const std::string folderPath = Folder() + "/a-folder.qxv7";
    std::filesystem::create_directories(folderPath);
    const std::string missing = Folder() + "/missing.qxv7";

    for (const auto& [name, bytes] : cases) {
        // Fails when a Replace found nothing, since such a case would test nothing.
        ASSERT_TRUE(bytes != good) << name << ": the case changes nothing";
        const std::string path = Folder() + "/bad.qxv7";
        WriteFile(path, bytes);
        m_services.boxes.clear();
        // An open bracket and pending operations are set up before each load, so any partial
        // change shows.
        Keys("C 5 + 6 * ( 7");
        const Snapshot before = Take();
        EXPECT_EQ(m_files.Load(path, false), CCalculationFiles::LoadResult::Failed) << name;
        ASSERT_EQ(m_services.boxes.size(), 1u) << name;
        EXPECT_EQ(m_services.boxes[0].text, CouldNotOpenText(path)) << name;
        EXPECT_EQ(m_services.boxes[0].caption, "Error") << name;
        EXPECT_EQ(Take(), before) << name;
        Keys(") =");
        // Closing the bracket after the failed load gives 5 + 6 * 7 = 47, so the pending
        // operations survived.
        EXPECT_EQ(Entry(), "47") << name;
    }
    for (const std::string& path : {folderPath, missing}) {
        m_services.boxes.clear();
        Keys("C 1 +");
        const Snapshot before = Take();
        EXPECT_EQ(m_files.Load(path, false), CCalculationFiles::LoadResult::Failed) << path;
        ASSERT_EQ(m_services.boxes.size(), 1u) << path;
        EXPECT_EQ(Take(), before) << path;
        // 1 + 1 = 2 shows the pending addition was kept through the failed load.
        Keys("1 =");
        EXPECT_EQ(Entry(), "2");
    }
}

}  // namespace
