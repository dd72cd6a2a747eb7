// Free-text search over the articles: a term matches an article whose code,
// foreign code or name holds it (case-insensitive); the result list keeps
// what the article list's search page shows of each match.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TTopFile;

struct TCikkIndexItem {
    QString Text;  // article name
    QString Code;
    QString ForeignCode;
    QString TechnicalData;
    QString SupplierCode;
    QString SupplierName;
};

class TCikkIndex {
public:
    // The article file (an instance of its own, without a filter) is
    // searched; the supplier-article and extension files
    // (may be null) give the supplier and technical columns.
    TCikkIndex(TTopFile* articles, TTopFile* supplierArticles, TTopFile* extensions);

    void FindText(const QString& term);
    // The articles that match every term.
    void FindAllTerms(const QStringList& terms);

    const QList<TCikkIndexItem>& Results() const { return results_; }

private:
    TTopFile* articles_;
    TTopFile* supplierArticles_;
    TTopFile* extensions_;
    QList<TCikkIndexItem> results_;
};
