// "A KOVA dolgozik...": the small window KOVA shows around every longer
// operation, with the text of the work under way and the hourglass cursor.
// One window for the program, made on its first use and without owner; it
// keeps its place in KOVA's registry key under "frmWorking".
//
// Callers take the guard TKovaWorking, which hides the window again on every
// way out; a guard inside another keeps the window and puts the outer text
// back when it ends.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kova::helpers {

// What the window says while a window loads, a new item is prepared, data
// is saved, deleted or restored.
inline const QString WorkingLoadingText = QStringLiteral("Elemek betöltése...");
inline const QString WorkingPreparingText = QStringLiteral("Adatok inicializálása...");
inline const QString WorkingSavingText = QStringLiteral("Adatok mentése...");
inline const QString WorkingDeletingText = QStringLiteral("Adatok törlése...");
inline const QString WorkingRestoringText = QStringLiteral("Visszaállítás...");

class TfrmWorking : public QWidget {
    Q_OBJECT
public:
    TfrmWorking();
    ~TfrmWorking() override;

    // Kept and shown in lbWorking.
    void SetText(const QString& text);
    const QString& Text() const { return text_; }

private:
    QLabel* lbTop_;
    QLabel* lbWorking_;
    QString text_;
};

// The one window, made on the first request, freed when the program ends.
TfrmWorking& WorkingWindow();

// Gives the window the text and shows it (not modal) when the text is not
// empty, sets the hourglass and repaints the shown windows at once, so the
// text stands before the work starts.
void ShowWorking(const QString& text);
// Hides the window when it is shown and restores the default cursor.
void HideWorking();
// The window's text while it shows; empty while it is hidden.
QString WorkingText();

// The hourglass as the screen's cursor and back; not stacked.
void BeginHourglass();
void EndHourglass();

class TKovaWorking {
public:
    explicit TKovaWorking(const QString& text);
    ~TKovaWorking();
    TKovaWorking(const TKovaWorking&) = delete;
    TKovaWorking& operator=(const TKovaWorking&) = delete;

private:
    QString outerText_;
    bool outerShown_;
};

}  // namespace kova::helpers
