#pragma once
// The texts a widget paints, in the order it paints them and with where it
// paints them: the widget is rendered onto a device whose paint engine keeps
// every text item and draws nothing.

#include <QApplication>
#include <QHelpEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QString>
#include <QTextItem>
#include <QToolTip>
#include <QTransform>
#include <QWidget>

#include <string>
#include <vector>

// A painted text and the box of its advance, in the rendered widget's
// coordinates.
struct CPaintedText {
    QString text;
    QRectF box;
};

class CTextRecordingDevice : public QPaintDevice {
public:
    explicit CTextRecordingDevice(QSize size) : m_size(size) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    QString Texts() const { return m_engine.texts; }
    const std::vector<CPaintedText>& Items() const { return m_engine.items; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & QPaintEngine::DirtyTransform)
                transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& origin, const QTextItem& item) override
        {
            texts += item.text();
            const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            items.push_back({item.text(), transform.mapRect(box)});
        }
        Type type() const override { return QPaintEngine::User; }
        QString texts;
        std::vector<CPaintedText> items;
        QTransform transform;
    };
    QSize m_size;
    mutable Engine m_engine;
};

// Everything widget paints, its texts joined in painting order.
inline QString PaintedTexts(QWidget& widget)
{
    CTextRecordingDevice device(widget.size());
    widget.render(&device);
    return device.Texts();
}

// Every text widget paints, with its place.
inline std::vector<CPaintedText> PaintedTextItems(QWidget& widget)
{
    CTextRecordingDevice device(widget.size());
    widget.render(&device);
    return device.Items();
}

// Whether painted holds a number cut to its column: its first digits, maybe
// more digits, the ellipsis and its exponent.
inline bool HoldsCutNumber(const QString& painted, const QString& firstDigits, const QString& exponent)
{
    const QRegularExpression cut(QRegularExpression::escape(firstDigits) + QStringLiteral("[0-9]*\u2026") +
                                 QRegularExpression::escape(exponent));
    return cut.match(painted).hasMatch();
}

// Hides a shown tooltip at once (QToolTip::hideText lets it fade out for a
// while, and asks in that while would read the fading one).
inline void HideToolTipNow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel"))
            widget->hide();
}

// The tooltip that a pause of the mouse at pos of viewport shows (empty for none).
inline std::string ToolTipAt(QWidget& viewport, QPoint pos)
{
    HideToolTipNow();
    QHelpEvent event(QEvent::ToolTip, pos, viewport.mapToGlobal(pos));
    QApplication::sendEvent(&viewport, &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    HideToolTipNow();
    return text.toStdString();
}
