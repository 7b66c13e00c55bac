#pragma once

#include <QList>
#include <QString>

// A condition of a story script: a ScriptRequirementType and the id of the object it refers
// to (empty where the type needs none).
struct ScriptRequirement
{
    int type = 0;
    QString id;

    bool operator==(const ScriptRequirement& other) const
    {
        return type == other.type && id == other.id;
    }
};

// An effect of a finished story script: a ScriptResultType and the id of its object.
struct ScriptResult
{
    int type = 0;
    QString id;

    bool operator==(const ScriptResult& other) const
    {
        return type == other.type && id == other.id;
    }
};

// A scripted story event: the script file to run in a level, whether it is replayed when the
// level is entered again, its priority among scripts that become startable together, the
// requirements that must all hold before it starts and the results applied when it is done.
class ScriptInfo
{
public:
    // A script without requirements and results.
    ScriptInfo(const QString& id, const QString& scriptFile, const QString& levelId,
               bool rerunnable, int priority);

    // The script id that the player's profile records once the script has run.
    QString getId() const;
    // The path of the script file in the pack.
    QString getScriptFile() const;
    // The level whose story-script handler runs the script.
    QString getLevelId() const;
    // Whether the script is replayed when its level is entered again after it has run.
    bool isRerunnable() const;
    // The order among scripts that become startable at the same check.
    int getPriority() const;
    // Copies of the lists, in the order they were added.
    QList<ScriptRequirement> getRequirements() const;
    QList<ScriptResult> getResults() const;

    // Appends the entry unless one of the same type and id is listed already.
    void addRequirement(const ScriptRequirement& requirement);
    void addResult(const ScriptResult& result);

private:
    QString id;
    QString scriptFile;
    QString levelId;
    bool rerunnable;
    int priority;
    QList<ScriptRequirement> requirements;
    QList<ScriptResult> results;
};
