// A page of the partner manager: computed for the current partner when it is
// shown. The window holds the partner list and the page control; each data
// page lives in its own unit over this interface, so that it is tested
// without the window.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QStringList>
#include <QWidget>

class TDMFkw32;
class TTopMan;

// What the pages share with their window.
struct TPartnerManagerContext {
    TDMFkw32* Data = nullptr;            // the window's data module: the record files of the window
    TTopMan* OwnTables = nullptr;        // the window's own table manager, for reads apart from the list
    const QStringList* Texts = nullptr;  // the window texts (lines 0-39 of FKV501.HUN)
};

class TPartnerPage : public QWidget {
public:
    TPartnerPage(const TPartnerManagerContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

    // Computes the page for the partner. The window calls it when the page is
    // in front and the partner differs from the one it computed last, or when
    // the user asks for it again.
    virtual void LoadPartner(const schema::UGYFEL_Record& partner) = 0;
    // Stops a load in progress and waits for it; the window calls it before
    // another partner is shown and when it closes.
    virtual void StopLoading() {}

protected:
    // The window text of a line; empty when the file lacks it.
    QString Text(int line) const { return context_.Texts ? context_.Texts->value(line) : QString(); }
    const TPartnerManagerContext& Context() const { return context_; }

private:
    TPartnerManagerContext context_;
};
