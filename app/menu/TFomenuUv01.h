// The main program's dispatcher: the base dispatcher's codes first, then the
// program's own table of codes, with the per-code adjustments of new windows.
#pragma once

#include "app/menu/TCustomFomenu.h"

class TFomenuUv01 : public TCustomFomenu {
public:
    using TCustomFomenu::TCustomFomenu;

    QWidget* CreateFunctionForm(const QString& code, const QString& iconName, const QString& helpTopic) override;
    // Sets, by the current code, the settings the window of that code reads
    // as properties: "ListMode", "LetterMode", "StatementKind", "MarkerChar",
    // "ViewFlags", "Mode" and "MainMenuIndex"; the further views of the
    // partner manager get a window name unique among the owner's windows.
    bool AdaptForm(QWidget* window, const TFunctionDef& def) override;
    // Opens the event tracker's main window when needed and selects its
    // personal view of the tag (16 unread, 18 important, 19 due-date events).
    void KovaLabelClick(int tag) override;
    bool NotAvailable(const QString& code) const override;

    // The event tracker's main window: reused, marked as opened by the
    // dispatcher ("OpenedByMenu") and closed by Esc ("CloseOnEscape").
    QWidget* OpenKovaMain();
};
