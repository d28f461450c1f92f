/*
 * Keeps the texts' block, the spans that point into it and the count of characters in use in step
 * through each edit. New text goes on the end of the block and a span is recorded for it;
 * replacing or removing an entry only lowers the count, until compaction copies the live texts
 * into a new block. Between calls, used_ equals the sum of all span lengths.
 */
#include "keyfile/entries.h"

#include <climits>

namespace keyfile {

Entries::Entries(std::initializer_list<Entry> entries) {
    qsizetype characters = 0;
    for (const Entry& e : entries) characters += e.item.size() + e.id.size();
    reserve(qsizetype(entries.size()), characters);
    for (const Entry& e : entries) append(e);
}

void Entries::reserve(qsizetype entries, qsizetype characters) {
    spans_.reserve(entries);
    if (characters > 0) text_.reserve(characters);
}

void Entries::clear() {
    text_.clear();
    spans_.clear();
    used_ = 0;
}

Entries::Span Entries::SpanOf(qsizetype start, qsizetype itemSize, qsizetype idSize) {
    Q_ASSERT(start >= 0 && itemSize >= 0 && idSize >= 0);
    Q_ASSERT(start + itemSize + idSize <= INT_MAX);
    return Span{int(start), int(itemSize), int(idSize)};
}

Entries::Span Entries::appendText(QStringView item, QStringView id) {
    // Unused text goes before the block outgrows what a span can point into.
    if (text_.size() + item.size() + id.size() > INT_MAX) compact();
    const qsizetype start = text_.size();
    text_.append(item);
    text_.append(id);
    used_ += item.size() + id.size();
    return SpanOf(start, item.size(), id.size());
}

void Entries::append(QStringView item, QStringView id) { spans_.append(appendText(item, id)); }

// The ID is whatever follows the item up to the block's end, so this must run before anything else
// is appended: start 10, itemSize 5 and a block of 18 give an ID of 3.
void Entries::appendWritten(qsizetype start, qsizetype itemSize) {
    const Span span = SpanOf(start, itemSize, text_.size() - start - itemSize);
    used_ += span.itemSize + span.idSize;
    spans_.append(span);
}

void Entries::replace(qsizetype i, const Entry& entry) {
    const Span old = spans_.at(i);
    spans_[i] = appendText(entry.item, entry.id);
    // Comes after the new span is stored, since compacting copies whatever spans_ holds. Only
    // old's sizes are used, so it does not matter if appendText has moved the text.
    dropText(old);
}

void Entries::removeAt(qsizetype i) {
    const Span old = spans_.at(i);
    spans_.removeAt(i);
    dropText(old);
}

void Entries::dropText(const Span& span) {
    used_ -= span.itemSize + span.idSize;
    // With 10 characters used, dropping 5 leaves 5 against 5 and the block stays; dropping 6
    // leaves 6 unused against 4 and rebuilds it.
    if (text_.size() - used_ > used_) compact();
}

void Entries::compact() {
    QString text;
    text.reserve(used_);
    for (Span& s : spans_) {
        const qsizetype start = text.size();
        text.append(QStringView(text_).sliced(s.start, s.itemSize + s.idSize));
        s.start = int(start);
    }
    // The old block has to last until here, as spans not yet visited still point into it.
    text_ = std::move(text);
}

bool Entries::operator==(const Entries& other) const {
    if (size() != other.size()) return false;
    // Copies that share their block and spans are equal: a change to either
    // would have given it blocks of its own.
    if (text_.constData() == other.text_.constData() && text_.size() == other.text_.size() &&
        spans_.constData() == other.spans_.constData())
        return true;
    for (qsizetype i = 0; i < size(); ++i)
        if (item(i) != other.item(i) || id(i) != other.id(i)) return false;
    return true;
}

}   // namespace keyfile
