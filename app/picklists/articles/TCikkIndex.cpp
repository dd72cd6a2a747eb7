/*
 * Searches the articles by walking the whole article file in key 0 order and testing each record
 * against the terms in memory. FindText is the one-term case of FindAllTerms, which replaces the
 * previous results. For a match it adds the technical text and, where a supplier record is found,
 * the supplier columns.
 */
#include "app/picklists/articles/TCikkIndex.h"

#include "app/picklists/articles/CikkListaRow.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"

#include <cstring>

TCikkIndex::TCikkIndex(TTopFile* articles, TTopFile* supplierArticles, TTopFile* extensions)
    : articles_(articles), supplierArticles_(supplierArticles), extensions_(extensions)
{
}

void TCikkIndex::FindText(const QString& term)
{
    FindAllTerms(QStringList{term});
}

void TCikkIndex::FindAllTerms(const QStringList& terms)
{
    // Cleared before the null test, so that a search without an article file leaves no old matches
    // behind.
    results_.clear();
    if (articles_ == nullptr)
        return;
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    articles_->DataLen = sizeof article;
    for (bool ok = articles_->btrv(12, &article, 0, key); ok && articles_->Status == 0;
         ok = articles_->btrv(6, &article, 0, key)) {
        articles_->DataLen = sizeof article;
        const QString code = TPrfStd::FromDbText(QByteArrayView(article.ckod, 8)).trimmed();
        const QString name = TPrfStd::FromDbText(QByteArrayView(article.cnev, 40)).trimmed();
        const QString foreign = TPrfStd::FromDbText(QByteArrayView(article.ikod, 15)).trimmed();
        // Each term may match in a different field: for code A12 and name STEEL BOLT the terms
        // "a12" and "bolt" match together. An empty term list matches every article.
        bool all = true;
        for (const QString& term : terms) {
            if (!code.contains(term, Qt::CaseInsensitive) && !name.contains(term, Qt::CaseInsensitive)
                && !foreign.contains(term, Qt::CaseInsensitive)) {
                all = false;
                break;
            }
        }
        if (!all)
            continue;
        TCikkIndexItem item{name, code, foreign, {}, {}, {}};
        item.TechnicalData = ReadTechnicalData(article, extensions_);
        if (supplierArticles_ != nullptr) {
            schema::SZALIT_Record supplier{};
            uint8_t supplierKey[255] = {};
            // The key starts with the 8-byte article code, still padded as stored, and the rest
            // stays zero. When the read fails, both supplier columns stay empty and the article is
            // still listed.
            std::memcpy(supplierKey, article.ckod, 8);
            supplierArticles_->DataLen = sizeof supplier;
            if (supplierArticles_->btrv(5, &supplier, 0, supplierKey) && supplierArticles_->Status == 0) {
                item.SupplierCode = TPrfStd::FromDbText(QByteArrayView(supplier.szkod, 15)).trimmed();
                item.SupplierName = TPrfStd::FromDbText(QByteArrayView(supplier.sznev, 50)).trimmed();
            }
        }
        results_ << item;
    }
}
