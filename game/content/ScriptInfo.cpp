/*
 * Holds the data of one story script. The plain values are set once by the constructor, while
 * requirements and results are added one by one as the script's XML element is read.
 */
#include "game/content/ScriptInfo.h"

ScriptInfo::ScriptInfo(const QString& id, const QString& scriptFile, const QString& levelId,
                       bool rerunnable, int priority)
    : id(id), scriptFile(scriptFile), levelId(levelId), rerunnable(rerunnable),
      priority(priority)
{
}

QString ScriptInfo::getId() const
{
    return id;
}

QString ScriptInfo::getScriptFile() const
{
    return scriptFile;
}

QString ScriptInfo::getLevelId() const
{
    return levelId;
}

bool ScriptInfo::isRerunnable() const
{
    return rerunnable;
}

int ScriptInfo::getPriority() const
{
    return priority;
}

QList<ScriptRequirement> ScriptInfo::getRequirements() const
{
    return requirements;
}

QList<ScriptResult> ScriptInfo::getResults() const
{
    return results;
}

void ScriptInfo::addRequirement(const ScriptRequirement& requirement)
{
    // Equality covers type and id only, so two requirements of unknown types with the same id
    // become one entry, even if their type names differed.
    if (!requirements.contains(requirement))
        requirements.append(requirement);
}

void ScriptInfo::addResult(const ScriptResult& result)
{
    if (!results.contains(result))
        results.append(result);
}
