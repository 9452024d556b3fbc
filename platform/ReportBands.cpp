/*
 * Builds the description a report is laid out from. A band owns its labels and the next band of
 * its chain, and the adding methods return references through which the caller sets the rest. A
 * group supplies the key text by which the report tells where one group ends and the next begins.
 */
#include "platform/ReportBands.h"

#include "platform/DataSet.h"

TReportLabel::TReportLabel(TReportLabelKind kind, const QRectF& rect,
                           const QString& captionOrField)
    : Kind(kind), Rect(rect)
{
    if (kind == TReportLabelKind::Data)
        FieldName = captionOrField;
    else
        Caption = captionOrField;
}

TReportBand::TReportBand(TReportBandKind kind, qreal height)
    : Height(height), Font(QStringLiteral("Arial"), 10), FKind(kind)
{
}

TReportBand::~TReportBand() = default;

TReportLabel& TReportBand::Add(std::unique_ptr<TReportLabel> label)
{
    // Copied now, so a band font set later reaches only the labels added after it.
    label->Font = Font;
    FLabels.push_back(std::move(label));
    // Labels are held by pointer, so this reference stays valid as the vector grows.
    return *FLabels.back();
}

TReportLabel& TReportBand::AddLabel(const QRectF& rect, const QString& caption)
{
    return Add(std::make_unique<TReportLabel>(TReportLabelKind::Text, rect, caption));
}

TReportLabel& TReportBand::AddDataLabel(const QRectF& rect, const QString& fieldName)
{
    return Add(std::make_unique<TReportLabel>(TReportLabelKind::Data, rect, fieldName));
}

TReportLabel& TReportBand::AddSystemLabel(TReportLabelKind kind, const QRectF& rect,
                                          const QString& caption)
{
    return Add(std::make_unique<TReportLabel>(kind, rect, caption));
}

TReportLabel& TReportBand::AddPaintedLabel(const QRectF& rect, TLabelPaintEvent paint)
{
    TReportLabel& label = Add(std::make_unique<TReportLabel>(TReportLabelKind::Painted, rect, QString()));
    label.OnPaint = std::move(paint);
    return label;
}

TReportLabel* TReportBand::FindLabel(const QString& name) const
{
    // Among labels of the same name the first one added wins.
    for (const auto& label : FLabels)
        if (label->Name == name)
            return label.get();
    return nullptr;
}

TReportBand& TReportBand::AddChild(qreal height)
{
    // A second call returns the existing child and ignores height; a longer chain is made by
    // calling AddChild on the child.
    if (!FChild) {
        FChild = std::make_unique<TReportBand>(TReportBandKind::Child, height);
        FChild->Font = Font;
    }
    return *FChild;
}

TReportGroup::TReportGroup(const QString& fieldName) : FieldName(fieldName) {}

QString TReportGroup::KeyOf(TDataSet& dataSet) const
{
    if (Key)
        return Key(dataSet);
    return dataSet.FieldByName(FieldName).AsString();
}
