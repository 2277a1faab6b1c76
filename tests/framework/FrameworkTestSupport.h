#pragma once
// Shared fixtures for the framework tests: a control that writes down every event it gets,
// and scoped stand-ins for the error box and the other replaceable dialogs.

#include "Application.h"
#include "Control.h"

#include <string>
#include <vector>

struct TRecordedEvent {
    std::string Name; // "down", "move", "up", "click", "dbl"
    TMouseButton Button = TMouseButton::mbLeft;
    TShiftState Shift = 0;
    int X = 0;
    int Y = 0;
};

class TRecorder : public TGraphicControl {
public:
    TRecorder(TComponent* owner, std::vector<TRecordedEvent>& log, std::string tag = {})
        : TGraphicControl(owner), FLog(log), FTag(std::move(tag))
    {
    }

    TColor FillColor = clRed;
    int PaintCount = 0;

    void Paint() override
    {
        ++PaintCount;
        Canvas()->Brush()->SetColor(FillColor);
        Canvas()->FillRect(ClientRect());
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        FLog.push_back({FTag + "down", button, shift, x, y});
        TGraphicControl::MouseDown(button, shift, x, y);
    }
    void MouseMove(TShiftState shift, int x, int y) override
    {
        FLog.push_back({FTag + "move", TMouseButton::mbLeft, shift, x, y});
        TGraphicControl::MouseMove(shift, x, y);
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override
    {
        FLog.push_back({FTag + "up", button, shift, x, y});
        TGraphicControl::MouseUp(button, shift, x, y);
    }
    void Click() override
    {
        FLog.push_back({FTag + "click"});
        TGraphicControl::Click();
    }
    void DblClick() override
    {
        FLog.push_back({FTag + "dbl"});
        TGraphicControl::DblClick();
    }

private:
    std::vector<TRecordedEvent>& FLog;
    std::string FTag;
};

inline std::vector<std::string> NamesOf(const std::vector<TRecordedEvent>& log)
{
    std::vector<std::string> names;
    for (const TRecordedEvent& e : log)
        names.push_back(e.Name);
    return names;
}

// Collects the messages the error box would show, for the lifetime of the object.
class TCollectedErrors {
public:
    TCollectedErrors()
    {
        FPrevious = SetExceptionBox([this](const QString& m) { Messages.push_back(m); });
    }
    ~TCollectedErrors() { SetExceptionBox(std::move(FPrevious)); }
    TCollectedErrors(const TCollectedErrors&) = delete;
    TCollectedErrors& operator=(const TCollectedErrors&) = delete;

    std::vector<QString> Messages;

private:
    TExceptionBox FPrevious;
};
