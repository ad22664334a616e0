/*
 * Writes and reads saved calculation files as XML archives holding three items in a fixed order:
 * the frame state, the calculation record and the engine state. Save builds the text from the
 * controller and writes it atomically within a byte limit. Load reads the whole file, checks it
 * against the schema, reads it into staging objects and validates the frame state, and only then
 * clears the controller and installs the staged parts. Both refuse with a beep while there is no
 * engine or a step is busy, and DecideDrop picks which dropped path, if any, goes to Load.
 */
#include "shell/frame/SavedCalculation.h"

#include <boost/serialization/deque.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/EngineSerialization.h"
#include "settings/ArchiveFile.h"
#include "settings/ArchiveSchema.h"
#include "shell/CalculationArchive.h"
#include "shell/frame/FrameController.h"

namespace {

// Longest entry text kept in a file: a number of 512 digits with its
// exponent and grouping fits with room to spare.
constexpr std::size_t kMaxEntryText = 2200;
// Cap on the step-back history count read from a file: 1u << 20 = 1048576 entries.
constexpr std::size_t kMaxStepBackEntries = 1u << 20;

// Checks what the schema cannot: the sizes against the caps, each entry's type within the enum
// range from Number to Operation, and that the text of every non-Operation entry parses as a
// number.
bool IsValidFrameState(const FrameSavedState& state)
{
    if (state.m_stepBackHistory.size() > kMaxStepBackEntries || state.m_saveRestoreCalcEditText.size() > kMaxEntryText)
        return false;
    for (const auto& entry : state.m_stepBackHistory) {
        if (entry.sbType < StepBackHistoryEntry::Number || entry.sbType > StepBackHistoryEntry::Operation)
            return false;
        if (entry.calcEditEntry.size() > kMaxEntryText)
            return false;
        // Only the parse result matters; the parsed value is thrown away.
        Number unused;
        if (entry.sbType != StepBackHistoryEntry::Operation && !CInnerCalc::ParseNumberText(entry.calcEditEntry, unused))
            return false;
    }
    return true;
}

}  // namespace

// The member order and names here are the file order and must match the CMainFrame class in
// SavedCalculationSchema, because files are checked against the schema before this reads them.
template <class Archive>
void FrameSavedState::serialize(Archive& ar, unsigned int)
{
    ar& BOOST_SERIALIZATION_NVP(m_bConstantJustEntered);
    ar& BOOST_SERIALIZATION_NVP(m_stepBackHistory);
    ar& BOOST_SERIALIZATION_NVP(bIsCalcEditSetToStartOver);
    ar& BOOST_SERIALIZATION_NVP(m_saveRestoreCalcEditText);
}

const ArchiveSchema& SavedCalculationSchema()
{
    // Built on the first call and kept for the rest of the run; later calls return the same
    // schema.
    static const ArchiveSchema* schema = [] {
        auto* s = new ArchiveSchema;
        ArchiveType* entry = s->Class("StepBackHistoryEntry");
        ArchiveSchema::AddMember(entry, "sbType", s->Int());
        ArchiveSchema::AddMember(entry, "calcEditEntry", s->String());
        ArchiveType* frame = s->Class("CMainFrame");
        ArchiveSchema::AddMember(frame, "m_bConstantJustEntered", s->Bool());
        ArchiveSchema::AddMember(frame, "m_stepBackHistory", s->Sequence(entry));
        ArchiveSchema::AddMember(frame, "bIsCalcEditSetToStartOver", s->Bool());
        ArchiveSchema::AddMember(frame, "m_saveRestoreCalcEditText", s->String());
        s->AddTopLevel("CMainFrame", frame);
        s->AddTopLevel("CCalcRecord", AddCalcRecordArchiveType(*s));
        s->AddTopLevel("CInnerCalc", AddInnerCalcArchiveType(*s));
        return s;
    }();
    return *schema;
}

std::string CouldNotOpenText(const std::string& path)
{
    return "Could not open file: \n\r" + path + "\n\r\n\rIt does not appear to contain a valid Quillix calculation.";
}

std::string LoadQuestionText(const std::string& path)
{
    return "Do you want to proceed with the loading of the file shown below?\n\r(If you click 'Yes', you will "
           "lose the current calculation)\n\r\n\rFile: " +
           path;
}

// The items go out in the order Load reads them back: CMainFrame, then the record, then the
// engine.
std::string SaveCalculationText(CFrameController& controller)
{
    FrameSavedState state;
    state.m_bConstantJustEntered = controller.ConstantJustEntered();
    state.m_stepBackHistory = controller.GetStepBackHistory();
    state.bIsCalcEditSetToStartOver = controller.EntryLine().IsStartOver();
    state.m_saveRestoreCalcEditText = controller.EntryLine().GetText();
    return WriteXmlArchive([&](boost::archive::xml_oarchive& ar) {
        ar << boost::serialization::make_nvp("CMainFrame", state);
        SaveCalcRecord(ar, controller.Record());
        SaveInnerCalc(ar, *controller.Engine());
    });
}

CCalculationFiles::CCalculationFiles(CFrameController& controller)
    : CCalculationFiles(controller, kMaxArchiveFileBytes)
{
}

bool CCalculationFiles::Save(const std::string& path)
{
    if (!m_controller.Engine() || m_controller.IsBusy()) {
        m_controller.Services().Beep();
        return false;
    }
    bool ok = false;
    // Building the text or writing it may throw; that counts as a failed save and shows the same
    // error box.
    try {
        ok = WriteFileAtomically(path, SaveCalculationText(m_controller), m_maxFileBytes);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        m_controller.Services().ShowMessageBox(kCouldNotSave, "Error", UiMessageIcon::Stop, UiMessageButtons::Ok);
    return ok;
}

void CCalculationFiles::Fail(const std::string& path)
{
    m_controller.Services().ShowMessageBox(CouldNotOpenText(path), "Error", UiMessageIcon::Stop,
                                           UiMessageButtons::Ok);
}

CCalculationFiles::LoadResult CCalculationFiles::Load(const std::string& path, bool askFirst)
{
    if (!m_controller.Engine() || m_controller.IsBusy()) {
        m_controller.Services().Beep();
        return LoadResult::Refused;
    }
    // An empty calculation loses nothing, so it is replaced without the question; No, or any
    // answer other than Yes, returns NotAsked with nothing changed.
    if (askFirst && !m_controller.IsCalculationEmpty()) {
        const auto answer = m_controller.Services().ShowMessageBox(LoadQuestionText(path), "Warning",
                                                                   UiMessageIcon::Question, UiMessageButtons::YesNo);
        if (answer != UiMessageAnswer::Yes)
            return LoadResult::NotAsked;
    }
    // The whole file is read and checked into staging objects before
    // anything of the calculation on screen changes: a file refused for any
    // reason leaves it as it was.
    std::string bytes;
    // The size cap and the schema check run on the raw bytes before the archive library parses
    // them.
    if (ReadWholeFile(path, bytes, m_maxFileBytes) != FileReadStatus::Ok ||
        !CheckArchive(bytes, SavedCalculationSchema()).ok) {
        Fail(path);
        return LoadResult::Failed;
    }
    FrameSavedState frame;
    CCalcRecord record;
    SavedInnerCalcState engineState;
    const bool read = ReadXmlArchive(bytes, [&](boost::archive::xml_iarchive& ar) {
        ar >> boost::serialization::make_nvp("CMainFrame", frame);
        // Throwing abandons the read before the record and engine items are parsed.
        if (!IsValidFrameState(frame))
            throw std::runtime_error("invalid frame state");
        LoadCalcRecord(ar, record);
        LoadInnerCalc(ar, engineState);
    });
    if (!read) {
        Fail(path);
        return LoadResult::Failed;
    }
    if (m_controller.IsBusy()) {  // a step started while the question was open
        m_controller.Services().Beep();
        return LoadResult::Refused;
    }

    // Everything was read and checked: it replaces the calculation, as if
    // after Clear All.
    m_controller.ClearAll();
    m_controller.Engine()->TakeSavedState(std::move(engineState));  // not busy: cannot fail
    CCalcRecord& target = m_controller.Record();
    target.Clear();
    // The record is copied entry by entry into the controller's own record, which stays the same
    // object.
    for (int i = 0; i < record.GetEntryCount(); ++i)
        target.Push(record.GetEntry(i));
    m_controller.SetConstantJustEntered(frame.m_bConstantJustEntered);
    m_controller.GetStepBackHistory() = std::move(frame.m_stepBackHistory);
    m_controller.SetLastCalcStatus(static_cast<int>(CalcStatus::Success));
    IEntryLine& entry = m_controller.EntryLine();
    entry.SetErrorText("");
    Number value;
    // The saved entry text is parsed again and reformatted with the controller's current Format,
    // so it shows in the present settings; text that fails to parse shows 0.
    if (!CInnerCalc::ParseNumberText(frame.m_saveRestoreCalcEditText, value))
        value = Number(0);
    entry.SetText(m_controller.Format(value), false);
    // Set after SetText, so the file's start-over flag is the one that remains.
    entry.SetStartOver(frame.bIsCalcEditSetToStartOver);
    m_controller.Display().ClearMessage();
    m_controller.Display().ClearErrorDetail();
    return LoadResult::Loaded;
}

CCalculationFiles::DropDecision CCalculationFiles::DecideDrop(const std::vector<std::string>& paths)
{
    DropDecision decision;
    // No paths: no load and an empty message, so nothing is shown.
    if (paths.empty())
        return decision;
    if (paths.size() > 1) {
        decision.message = kDropOneFile;
        return decision;
    }
    // Only the file name is examined, and its extension is the part from the last dot, uppercased.
    // "Sum.qxv7" and "a.b.QxV7" both give ".QXV7" and load; "notes" has no dot, gives an empty
    // extension and is refused.
    const std::string name = std::filesystem::path(paths.front()).filename().string();
    const auto dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (extension != ".QXV7") {
        decision.message = kNotACalculationFile;
        return decision;
    }
    decision.load = true;
    decision.path = paths.front();
    return decision;
}
