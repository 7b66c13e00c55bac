#pragma once

#include "engine/particles/CommonInfo.h"
#include "engine/particles/ParticleEnums.h"

#include <QVector>

#include <algorithm>
#include <cstdlib>

// A fixed pool of emitters or particles (Item) and the batches started from it. The pool holds
// spawn max items, all made when the spawner is built; a batch takes items from the end of the
// free list and starts them, and items that die go back to its end. EmitterSpawner and
// ParticleSpawner fill the pool with their kind of item.
template <typename Item>
class ItemSpawner
{
public:
    // Deletes the running items, then the free ones.
    virtual ~ItemSpawner()
    {
        qDeleteAll(running);
        qDeleteAll(freeItems);
    }
    ItemSpawner(const ItemSpawner&) = delete;
    ItemSpawner& operator=(const ItemSpawner&) = delete;

    // Returns every running item to the pool, becomes active with a timer of 0, and runs a
    // batch at once when the create condition is instantly.
    void start()
    {
        for (Item* item : running)
            freeItems.append(item);
        running.clear();
        active = true;
        timer = 0.0f;
        if (info->getCreateCondition() == CREATE_INSTANTLY)
            spawnBatch();
    }

    // Stores on; switching off a parent_death spawner runs a batch, on every such call.
    void setActive(bool on)
    {
        active = on;
        if (!on && info->getCreateCondition() == CREATE_PARENT_DEATH)
            spawnBatch();
    }

    // Updates the running items in start order and returns the dead ones to the pool; then,
    // while active and spawning instantly, counts the timer down and runs at most one batch
    // when it runs out.
    void update(float dt)
    {
        // Through the list's memory: indexing the changeable list checks at every step whether
        // it must copy its items first.
        Item** items = running.data();
        int kept = 0;
        const int count = running.size();
        for (int i = 0; i < count; ++i) {
            Item* item = items[i];
            item->update(dt);
            if (item->isAlive())
                items[kept++] = item;
            else
                freeItems.append(item);
        }
        running.resize(kept);
        if (!active || info->getCreateCondition() == CREATE_PARENT_DEATH)
            return;
        timer -= dt;
        if (timer <= 0.0f)
            spawnBatch();
    }

    // Draws the running items in start order.
    void draw()
    {
        for (Item* item : running)
            item->draw();
    }

    // Active, or holding at least one running item.
    bool isAlive() const { return active || !running.isEmpty(); }

    // Whether timed batches still run.
    bool isActive() const { return active; }
    // The running items in start order, and the number of free ones.
    const QVector<Item*>& runningItems() const { return running; }
    int freeCount() const { return freeItems.size(); }

protected:
    explicit ItemSpawner(const CommonInfo* info) : info(info) {}

    // Adds a new item to the pool; used while the pool is built.
    void addToPool(Item* item) { freeItems.append(item); }

private:
    // Starts min + u * (max - min) items of the spawn amount (the difference taken as an
    // unsigned 32-bit number, so a max below min wraps to a huge count), at most the free
    // ones, then draws the time to the next batch.
    void spawnBatch()
    {
        const UIntRange amount = info->getSpawnAmount();
        const double u = double(std::rand() % 32767) / 32767.0;
        const double wanted = double(amount.min) + u * double(amount.max - amount.min);
        const int count = int(std::min(wanted, double(freeItems.size())));
        for (int i = 0; i < count; ++i) {
            Item* item = freeItems.takeLast();
            item->start();
            running.append(item);
        }
        timer = info->getSpawnDelay().random();
    }

    const CommonInfo* info;
    QVector<Item*> running;
    QVector<Item*> freeItems;
    float timer = 0.0f;
    bool active = true;
};
