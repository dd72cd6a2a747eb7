// A page of the item manager: computed for the current article when it is
// shown. The window holds the article list and the page control; each data
// page lives in its own unit over this interface, so that it is tested
// without the window.
#pragma once

#include "schema/records/CTORZS.h"

#include <QStringList>
#include <QWidget>

class TTopMan;

// What the pages share with their window.
struct TItemManagerContext {
    TTopMan* Tables = nullptr;           // the window's own table manager
    const QStringList* Texts = nullptr;  // the window texts (FKV504.HUN)
    // The site letter of the runs; a page passes it on, it never sets the program's.
    QChar Site = u' ';
};

class TItemPage : public QWidget {
public:
    TItemPage(const TItemManagerContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

    // Computes the page for the article. The window calls it when the page is
    // in front and the article differs from the one it computed last (or the
    // page records none), or when the user asks for it again.
    virtual void LoadArticle(const schema::CTORZS_Record& article) = 0;
    // Stops a load in progress and waits for it.
    virtual void StopLoading() {}

protected:
    QString Text(int line) const { return context_.Texts ? context_.Texts->value(line) : QString(); }
    const TItemManagerContext& Context() const { return context_; }

private:
    TItemManagerContext context_;
};
