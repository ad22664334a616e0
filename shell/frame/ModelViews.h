/*
 * Adapts the keypad's entry-line and display models to the controller's IEntryLine and
 * IDisplayPanel interfaces by forwarding each call to a model held by reference. Both adapters
 * take an optional callback that a widget can use to repaint. The display panel fires it only when
 * the model reports that a call changed something, and the callback may be left empty.
 */
#pragma once
// The controller's entry line and display over the Qt-free models of the
// keypad. Each change calls `changed`, so a widget over the model can repaint:
// the program runs the entry line over the model of its CCalcEdit; tests use
// them as they are.

#include <functional>
#include <string>

#include "keypad/DisplayModel.h"
#include "keypad/EntryLineModel.h"
#include "shell/frame/FrameInterfaces.h"

class CModelEntryLine : public IEntryLine {
public:
    explicit CModelEntryLine(CEntryLineModel& model, std::function<void()> changed = {})
        : m_model(model), m_changed(std::move(changed)) {}

    // Reads go straight to the model and never invoke the callback.
    std::string GetText() const override { return m_model.GetText(); }
    bool SetText(const std::string& text, bool startOver) override;
    void Clear(bool startOver) override;
    bool TypeChar(char c) override;
    void Backspace() override;
    void Negate() override;
    void ScrollHome() override;
    void ScrollEnd() override;
    void ScrollLeft() override;
    void ScrollRight() override;
    void SetErrorText(const std::string& text) override;
    std::string ErrorText() const override { return m_model.ErrorText(); }
    bool IsStartOver() const override { return m_model.IsStartOver(); }
    void SetStartOver(bool startOver) override { m_model.SetStartOver(startOver); }
    int MaxDigits() const override { return m_model.MaxDigits(); }
    void SetMaxDigits(int digits) override;
    void SetOpenParenShown(bool shown) override;

private:
    // With no callback given, m_changed is empty and this does nothing.
    void Changed() const
    {
        if (m_changed)
            m_changed();
    }
    // Held by reference: the model must outlive this adapter.
    CEntryLineModel& m_model;
    std::function<void()> m_changed;
};

class CModelDisplayPanel : public IDisplayPanel {
public:
    explicit CModelDisplayPanel(CDisplayModel& model, std::function<void()> changed = {})
        : m_model(model), m_changed(std::move(changed)) {}

    void SetMessage(const std::string& text) override { Apply(m_model.SetMessage(text)); }
    void ClearMessage() override { Apply(m_model.ClearMessage()); }
    void ShowMessageString(unsigned id) override { Apply(m_model.ShowMessageString(id)); }
    void SetErrorDetail(const std::string& text) override { Apply(m_model.SetErrorDetail(text)); }
    void ClearErrorDetail() override { Apply(m_model.ClearErrorDetail()); }
    // Busy and cancelling are each one model flag; the Show and Hide pairs set it to true or
    // false.
    void ShowBusy() override { Apply(m_model.SetBusy(true)); }
    void HideBusy() override { Apply(m_model.SetBusy(false)); }
    void ShowCancelling() override { Apply(m_model.SetCancelling(true)); }
    void HideCancelling() override { Apply(m_model.SetCancelling(false)); }

private:
    // changed is the model's own result, so a call the model reports as leaving it unchanged
    // causes no repaint.
    void Apply(bool changed) const
    {
        if (changed && m_changed)
            m_changed();
    }
    CDisplayModel& m_model;
    std::function<void()> m_changed;
};
