#include "app/vouchers/ArticleServices.h"

double GetPartnerArticlePrice(const schema::CTORZS_Record& article, const schema::UGYFEL_Record&)
{
    return article.ar;
}

int GetArticleVatCode(const schema::CTORZS_Record& article)
{
    return article.afa;
}
