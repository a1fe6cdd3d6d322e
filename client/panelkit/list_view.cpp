/*
 * Implements the list whose rows have check boxes: a tree widget that shares its width among its
 * columns, and the component that lets a program fill it by commands. The commands arrive at
 * `ListView::OnCommand`, which changes rows, columns and images; ticks and activations go the
 * other way, from Qt's signals through `Notify` to the event point. Both classes use `weights`,
 * which has one entry for each column and must change together with the column count. An image has
 * to be added before a row that refers to it by index.
 */
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <numeric>

#include "client/panelkit/controls.h"
#include "client/panelkit/resources.h"

namespace panelkit {
namespace {

constexpr QSize kImageSize(24, 24);
constexpr int kLeastColumnWidth = 34;  // holds a check box
constexpr int kPlaceholderMargin = 40;

// The program's object is held by its row: deleting the row, as `Clear` does, releases the
// reference.
struct Row final : QTreeWidgetItem {
  CComPtr<IUnknown> itemData;
};

/// Lists show the names that others chose: each cell's text is set apart from the rest, and a
/// name's end of paragraph, which would set the rest of the cell on a line of its own, is a space.
class CellLooks final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QString displayText(const QVariant& value, const QLocale& locale) const override {
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return text.isEmpty() ? text : ToQString(IsolatedForDisplay(ToCString(text)));
  }
};

class ListWidget final : public QTreeWidget {
 public:
  explicit ListWidget(QWidget* parent) : QTreeWidget(parent) {
    // Qt starts with one column. Starting from none, the size of `weights` is also the index of
    // the next column.
    setColumnCount(0);
    setRootIsDecorated(false);
    // Qt then measures one row and takes its height for all, which keeps a long list quick.
    setUniformRowHeights(true);
    setIconSize(kImageSize);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(kLeastColumnWidth);
    setItemDelegate(new CellLooks(this));
  }

  /// The widths that the columns were given; they share the list's width in these proportions.
  QList<int> weights;

  void ShareWidth() {
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    // The header stretches the last column over what is left.
    for (int column = 0; column + 1 < weights.size(); ++column) {
      // With weights 1 and 3 and a width of 400, the first column gets 400 * 1 / 4 = 100 and the
      // last one the other 300. Each weight is at least 1, so the total is not zero here.
      setColumnWidth(column, viewport()->width() * weights[column] / total);
    }
    if (!weights.isEmpty()) setColumnWidth(weights.size() - 1, kLeastColumnWidth);
  }

 private:
  // Qt also sends this when the vertical scroll bar comes or goes, as that changes the viewport's
  // width.
  void resizeEvent(QResizeEvent* event) override {
    QTreeWidget::resizeEvent(event);
    ShareWidth();
  }

  /// A list without rows says why it is empty, if its layout gives it a "placeholderText".
  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    const QString text = property("placeholderText").toString();
    if (topLevelItemCount() > 0 || text.isEmpty()) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(
        viewport()->rect().adjusted(kPlaceholderMargin, kPlaceholderMargin, -kPlaceholderMargin, 0),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
  }

  /// Qt would tick a row only while its first column is the current one.
  void keyPressEvent(QKeyEvent* event) override {
    QTreeWidgetItem* row = currentItem();
    if (event->key() != Qt::Key_Space || !row) return QTreeWidget::keyPressEvent(event);
    // The tick goes through the model, so the program is told of it just as it is of a click.
    row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};

class ListView final : public Control<ListWidget>, public IUIListView {
 public:
  explicit ListView(ListWidget* list) : Control(list) {
    QObject::connect(list->model(), &QAbstractItemModel::dataChanged, list,
                     [this](const QModelIndex& index, const QModelIndex&, const QList<int>& roles) {
                       // Changes of text or icon arrive here too, but only those of a tick are
                       // told, whether the user or `kListSetCheck` made them.
                       if (!roles.contains(Qt::CheckStateRole)) return;
                       Notify(NotifyEvent::Code::kListItemChanged, index.row());
                     });
    QObject::connect(list, &QTreeWidget::activated, [this](const QModelIndex& index) {
      Notify(NotifyEvent::Code::kListItemActivate, index.row());
    });
  }

  // The columns and their weights go along with the rows, so the columns must be inserted anew.
  // The images stay; `kListClearImages` drops them.
  HRESULT Clear() override {
    if (IsDestroyed()) return E_UNEXPECTED;
    Typed().clear();
    Typed().setColumnCount(0);
    Typed().weights.clear();
    return S_OK;
  }

  HRESULT SetItemData(int row, IUnknown* data) override {
    if (!RowAt(row)) return E_INVALIDARG;
    RowAt(row)->itemData = data;
    return S_OK;
  }

  CComPtr<IUnknown> GetItemData(int row) override {
    return RowAt(row) ? RowAt(row)->itemData : nullptr;
  }

 private:
  // An index out of range gives null, which the callers test for. The cast holds because rows are
  // added by `InsertRow`, which makes each of them a `Row`.
  Row* RowAt(int row) const {
    return IsDestroyed() ? nullptr : static_cast<Row*>(Typed().topLevelItem(row));
  }

  void Notify(NotifyEvent::Code code, int row) {
    Raise({UIEventId::kNotify, NotifyEvent{Id(), code, row}});
  }

  HRESULT InsertRow(IXParam& param, const QIcon& image) {
    // With 3 rows, 10 becomes 3 and the new row goes to the end; -1 becomes 0. "Result" tells the
    // caller which index was used.
    const int index = std::clamp(IntOf(param, L"Item"), 0, Typed().topLevelItemCount());
    auto* row = new Row;
    row->setText(0, TextOf(param, L"String"));
    // Having a state is what gives the row its check box. It is set before the row joins the list,
    // so it raises no `kListItemChanged`.
    row->setCheckState(0, Qt::Unchecked);
    if (!image.isNull()) row->setIcon(0, image);
    Typed().insertTopLevelItem(index, row);
    param.PutProperty(L"Result", index);
    return S_OK;
  }

  HRESULT InsertColumn(const IXParam& param) {
    const int column = Typed().weights.size();
    // Columns are only appended. A "Col" beyond the end is taken as the next one, and one that
    // exists is refused: with 2 columns, 5 adds column 2, and 1 fails.
    if (IntOf(param, L"Col") < column) return E_INVALIDARG;
    Typed().setColumnCount(column + 1);
    Typed().headerItem()->setText(column, TextOf(param, L"ColumnHeading"));
    // At least 1, because `ShareWidth` divides by the sum.
    Typed().weights << std::max(1, IntOf(param, L"Width"));
    Typed().ShareWidth();
    return S_OK;
  }

  HRESULT OnCommand(UICommand command, IXParam& param) override {
    switch (command) {
      case UICommand::kListInsertItem:
        return InsertRow(param, {});
      case UICommand::kListInsertImageItem:
        // An index without an image gives a null icon, and the row is inserted without one.
        return InsertRow(param, images_.value(IntOf(param, L"Image")));
      case UICommand::kListInsertColumn:
        return InsertColumn(param);
      case UICommand::kListGetItemCount:
        param.PutProperty(L"Result", Typed().topLevelItemCount());
        return S_OK;
      case UICommand::kListSetItemText: {
        Row* row = RowAt(IntOf(param, L"Item"));
        if (row) row->setText(IntOf(param, L"SubItem"), TextOf(param, L"Text"));
        return row ? S_OK : E_INVALIDARG;
      }
      case UICommand::kListSetCheck: {
        Row* row = RowAt(IntOf(param, L"Index"));
        if (row) row->setCheckState(0, IntOf(param, L"Check") ? Qt::Checked : Qt::Unchecked);
        return row ? S_OK : E_INVALIDARG;
      }
      case UICommand::kListGetCheck: {
        const Row* row = RowAt(IntOf(param, L"Index"));
        const bool checked = row && row->checkState(0) == Qt::Checked;
        // True is -1 in a COM boolean, which has 16 bits. For a row that does not exist, "Result"
        // is false and the call fails.
        param.PutProperty(L"Result", std::int16_t(checked ? -1 : 0));
        return row ? S_OK : E_INVALIDARG;
      }
      case UICommand::kListAddImage: {
        const QString path = TextOf(param, L"Image");
        if (!loaded_.contains(path)) loaded_.insert(path, LoadIcon(ToCString(path)));
        // Each call takes an index, even for a path seen before, so the indices follow the order
        // of the calls: A, B, A gives three images from two loads.
        images_ << loaded_.value(path);
        return S_OK;
      }
      case UICommand::kListClearImages:
        // Rows that are already in the list keep their icons.
        images_.clear();
        loaded_.clear();
        return S_OK;
      case UICommand::kListGetImageCount:
        param.PutProperty(L"Count", int(images_.size()));
        return S_OK;
      default:
        return Control::OnCommand(command, param);
    }
  }

  QList<QIcon> images_;
  QHash<QString, QIcon> loaded_;  // most rows show one of a few default portraits
};

}  // namespace

QWidget* NewList(QWidget* parent) { return new ListWidget(parent); }

CComPtr<Component> MakeComponent(QTreeWidget* list) {
  auto* own = dynamic_cast<ListWidget*>(list);
  // A tree widget that `NewList` did not make has no `weights` and gets a plain component.
  return own ? CComPtr<Component>(MakeCom<ListView>(own)) : MakeCom<Component>(list);
}

}  // namespace panelkit
