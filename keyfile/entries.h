// The entries of a list, in list order, held as one block of text: every
// entry's item name and ID back to back in one string, and per entry where its
// two texts lie. A list of 32767 entries is then two allocations, not 65534,
// and the reader decodes, the writer encodes and the list shows each text where
// it lies, with no copy of its own.
//
// An edit appends the new texts at the end of the block and leaves the old ones
// there unused; once the unused text outgrows the used, the block is built
// again from the entries' texts alone.
//
// Implicitly shared, like the toolkit's containers it is made of: a copy is cheap and
// may be read in another thread while the table it was copied from is edited.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <initializer_list>
#include <iterator>

#include "keyfile/entry.h"

namespace keyfile {

class Entries {
public:
    Entries() = default;
    Entries(std::initializer_list<Entry> entries);

    qsizetype size() const { return spans_.size(); }
    bool isEmpty() const { return spans_.isEmpty(); }
    // Room for `entries` entries of `characters` characters of text in all.
    void reserve(qsizetype entries, qsizetype characters = 0);
    void clear();

    // Entry i as a value of its own (0 <= i < size()).
    Entry at(qsizetype i) const { return Entry{item(i).toString(), id(i).toString()}; }
    // Entry i, or an empty one when there is no entry i.
    Entry value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : Entry{}; }
    Entry first() const { return at(0); }
    Entry last() const { return at(size() - 1); }
    // Entry i's texts where they lie: valid until the entries are next changed.
    QStringView item(qsizetype i) const {
        const Span& s = spans_.at(i);
        return QStringView(text_).sliced(s.start, s.itemSize);
    }
    QStringView id(qsizetype i) const {
        const Span& s = spans_.at(i);
        return QStringView(text_).sliced(s.start + s.itemSize, s.idSize);
    }

    void append(const Entry& entry) { append(entry.item, entry.id); }
    void append(QStringView item, QStringView id);
    void replace(qsizetype i, const Entry& entry);
    void removeAt(qsizetype i);
    void swapItemsAt(qsizetype i, qsizetype j) { spans_.swapItemsAt(i, j); }

    // Equal when the entries' texts are, in the same order; where they lie in
    // the block does not matter.
    bool operator==(const Entries& other) const;

    // For a reader that decodes straight onto the end of the block: the text
    // to append an entry's item and then its ID to, and then appendWritten
    // makes the characters from `start` (the text's size before) to the end the
    // next entry, the first itemSize of them its item. Text appended without
    // appendWritten (a line found damaged) is left unused.
    QString* textToAppendTo() { return &text_; }
    void appendWritten(qsizetype start, qsizetype itemSize);

    // The block's characters in all, used or not.
    qsizetype blockSizeForTesting() const { return text_.size(); }

    // Iteration gives each entry as a value.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Entry;
        const_iterator() = default;
        const_iterator(const Entries* entries, qsizetype i) : entries_(entries), i_(i) {}
        Entry operator*() const { return entries_->at(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }

    private:
        const Entries* entries_ = nullptr;
        qsizetype i_ = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    // Where an entry's texts lie in text_: its item from start, its ID right
    // after it. A key file's text fits int many times over (the reader takes
    // no more than 64 MB).
    struct Span {
        int start = 0;
        int itemSize = 0;
        int idSize = 0;
    };
    static Span SpanOf(qsizetype start, qsizetype itemSize, qsizetype idSize);
    // Appends the two texts to the block; their span.
    Span appendText(QStringView item, QStringView id);
    // Counts the span's text as no longer used, and builds the block again
    // when the unused text outgrows the used.
    void dropText(const Span& span);
    // Builds the block again from the entries' texts, in list order.
    void compact();

    QString text_;
    QList<Span> spans_;
    qsizetype used_ = 0;   // characters of text_ the entries use
};

}   // namespace keyfile
