#pragma once

#include "IProduct.h"
#include "PvContent.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The product an item stands for: technical properties with their permitted range, order or
// catalogue codes and a category. Owned by its item.
class PvProductContent : public PvContent
{
public:
    struct PropertyRange
    {
        QString property = QStringLiteral("property");
        double minValue = 0.0;
        double maxValue = 0.0;
    };

    // The product interface of one block; it asks its block for further interfaces.
    class I_Product : public IProduct
    {
    public:
        explicit I_Product(PvProductContent *content) : m_content(content) {}
        Interface *queryInterface(int interfaceId, bool createNew) override;
        QString category() const override;

    private:
        PvProductContent *m_content;
    };

    PvProductContent();
    PvProductContent(const PvProductContent &) = delete;
    PvProductContent &operator=(const PvProductContent &) = delete;

    // Every query is answered with a product interface: a new one owned by the caller with
    // createNew, else the one the block keeps.
    Interface *queryInterface(int interfaceId, bool createNew) override;
    // True when at least one property range, reference or category was read.
    bool read(PvXmlStreamReader &reader) override;
    void write(PvXmlStreamWriter &writer) const override;

    QList<PropertyRange> propertyRanges() const { return m_propertyRanges; }
    void appendPropertyRange(const PropertyRange &range) { m_propertyRanges.append(range); }
    QStringList references() const { return m_references; }
    void appendReference(const QString &code) { m_references.append(code); }
    bool hasCategory() const { return m_category.has_value(); }
    QString category() const { return m_category.value_or(QString()); }
    void setCategory(const QString &category) { m_category = category; }

private:
    QList<PropertyRange> m_propertyRanges;
    QStringList m_references;
    std::optional<QString> m_category;
    I_Product m_product;
};
