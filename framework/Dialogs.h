#pragma once
// Common dialogs and message boxes. Each can be replaced by a scripted stand-in, so tests
// never block on a modal window. After a dialog closes the main window gets the focus back.

#include "Component.h"

#include <QString>

#include <functional>
#include <optional>

class TFileDialog : public TComponent {
public:
    using TComponent::TComponent;
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    void SetDefaultExt(const QString& v) { FDefaultExt = v; }
    // "description|pattern|description|pattern..."
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& v) { FFilter = v; }
    // Save dialogs: ask before the name chosen replaces an existing file; "no" keeps the
    // dialog open.
    bool OverwritePrompt() const { return FOverwritePrompt; }
    void SetOverwritePrompt(bool v) { FOverwritePrompt = v; }
    // Shows the dialog; true when the player confirmed, with FileName set to the choice.
    bool Execute();
    virtual bool Saving() const = 0;
    // The file a name given in the dialog stands for: with the default extension when it has
    // none, except that an open dialog takes a file that exists as it is named.
    QString FileNameFor(const QString& given) const;

private:
    QString FFileName, FDefaultExt, FFilter;
    bool FOverwritePrompt = false;
};

class TOpenDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    bool Saving() const override { return false; }
};

class TSaveDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    bool Saving() const override { return true; }
};

class TColorDialog : public TComponent {
public:
    using TComponent::TComponent;
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    bool Execute();

private:
    TColor FColor = clBlack;
};

// Information box with the application's title and a single OK button.
void ShowInformation(const QString& text);

// Stand-ins: a file chooser answers the chosen name or nothing (cancel); a colour chooser
// answers a colour or nothing; an information sink receives the text. Each setter returns
// the previous stand-in; an empty function restores the real dialog.
using TFileChooser = std::function<std::optional<QString>(const TFileDialog& dialog)>;
using TColorChooser = std::function<std::optional<TColor>(TColor initial)>;
using TInformationSink = std::function<void(const QString& text)>;
TFileChooser SetFileChooser(TFileChooser chooser);
TColorChooser SetColorChooser(TColorChooser chooser);
TInformationSink SetInformationSink(TInformationSink sink);

// The name with the default extension appended when it has none, as the file dialogs do.
QString WithDefaultExt(const QString& fileName, const QString& defaultExt);
// "a|*.x|b|*.*" -> "a (*.x);;b (*.*)", the form Qt's file dialogs read.
QString QtFilterFrom(const QString& filter);
