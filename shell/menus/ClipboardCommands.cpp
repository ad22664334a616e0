/*
 * Turns the entry line into clipboard text and clipboard text into a new entry. PastedNumberText
 * trims blanks, then rejects text that is empty, too long, not a pastable number or over the Max
 * Digits limit. CClipboardCommands sits between an IClipboardText and an IClipboardHost, so the
 * host only ever receives text that passed that check.
 */
#include "shell/menus/ClipboardCommands.h"

#include <exception>

#include "number/EntrySyntax.h"

namespace {

// The six C whitespace characters; any other byte, including the bytes of non-ASCII UTF-8, is kept
// as part of the number text.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // Because end stops at begin, an all-blank text ends with begin equal to end and yields an
    // empty string; e.g. " 12\n" gives "12".
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::optional<std::string> PastedNumberText(const std::string& clipboardText, int maxDigits)
{
    // The length limit applies to the untrimmed text, so surrounding blanks count toward
    // kMaxPastedTextLength.
    if (clipboardText.empty() || clipboardText.size() > kMaxPastedTextLength)
        return std::nullopt;
    const std::string text = Trimmed(clipboardText);
    if (text.empty())
        return std::nullopt;
    try {
        if (!IsPastableNumber(text) || !IsNumberWithinLimits(text, maxDigits))
            return std::nullopt;
    } catch (const std::exception&) {
        // A pattern engine that gives up on the text: no number.
        return std::nullopt;
    }
    return text;
}

CClipboardCommands::CClipboardCommands(IClipboardHost& host, IClipboardText& clipboard)
    : m_host(host), m_clipboard(clipboard)
{
}

void CClipboardCommands::OnCopy()
{
    // Clipboard failures are silent.
    try {
        m_clipboard.SetText(m_host.GetEntryText());
    } catch (const std::exception&) {
    }
}

bool CClipboardCommands::OnPaste()
{
    std::optional<std::string> text;
    try {
        text = m_clipboard.GetText();
    } catch (const std::exception&) {
        return false;
    }
    if (!text)
        return false;
    const std::optional<std::string> number = PastedNumberText(*text, m_host.GetMaxDigits());
    if (!number)
        return false;
    // The trimmed text is added, not the clipboard's original.
    m_host.AddAsNewEntry(*number);
    return true;
}
