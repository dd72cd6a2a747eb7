// "Listanyomtatás..." of the window's "F&unkciók" menu: a page that shows a
// printable list says whether it shows one now and prints it into the sheet
// viewer, titled with its window text line and the partner's code.
#pragma once

#include <QString>

class QTreeWidget;
class QWidget;
class TF1Form;

class TPartnerListPrint {
public:
    virtual ~TPartnerListPrint() = default;
    // The window enables "Listanyomtatás..." while the active page answers true.
    virtual bool ListPrintable() const = 0;
    // The viewer of the printed list; nullptr when there is none.
    virtual TF1Form* PrintList() = 0;
};

// The list into the sheet viewer, list code "Fkv685", titled title +
// "[" + partner code + "]".
TF1Form* PrintPartnerList(QTreeWidget& list, QWidget* owner, const QString& title, const QString& partnerCode,
                          const QString& columnTypes);
