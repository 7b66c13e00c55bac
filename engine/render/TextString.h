#pragma once

#include <QString>
#include <QVector>

class TextBlock;

// An entry of a language's string table: an id and its text blocks in file order. Owned by its
// Language.
class TextString
{
public:
    // A string without blocks.
    explicit TextString(const QString& id);
    // Deletes the blocks.
    ~TextString();

    // The string id.
    const QString& getId() const { return id; }
    // The blocks, in file order.
    const QVector<TextBlock*>& getBlocks() const { return blocks; }
    // Takes the block over and appends it; null is ignored.
    void addBlock(TextBlock* block);

private:
    Q_DISABLE_COPY(TextString)

    QString id;
    QVector<TextBlock*> blocks;
};
