#pragma once
// The single UI manager: panel templates by template name, live panels by panel name, and the
// three roots panels are placed under. Game code never keeps a panel in a scene: it asks for one
// by template and panel name, then shows, hides and orders it by panel name.
//
// Roots: UIRoot_Global and UIRoot_Toast are persistent; UIRoot_Scene belongs to the scene that was
// active on the manager's first frame and is not made again once that scene is gone, so a panel
// asked for under it later falls back to UIRoot_Global.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class BasePanel;

// A root held weakly: reads as no transform once its scene object is gone.
class UIRoot {
public:
    UIRoot& operator=(pf::Transform* root);
    // The transform it names, or none.
    operator pf::Transform*() const;

private:
    pf::Handle<pf::SceneObject> object_;
};

class UIManager : public pf::Behaviour {
public:
    // The live manager. Without one it searches the loaded scenes, and failing that makes a scene
    // object "UIManager" with a fresh manager (which has no templates).
    static UIManager* Instance();
    // Whether a live manager is the instance; never makes one.
    static bool HasInstance();

    static void DescribeFields(pf::FieldList<UIManager>& f);

    static UIRoot UIRoot_Global;
    static UIRoot UIRoot_Scene;
    static UIRoot UIRoot_Toast;

    // The templates the game can instance, keyed by their own names; set on the scene object.
    std::vector<pf::TemplateRef> panelTemplates;

    // --- lookup and creation ---
    bool TryGetPanel(const std::string& panelName, BasePanel*& panel) const;
    // The panel, or the not-found warning and none.
    BasePanel* GetPanel(const std::string& panelName) const;
    // The registered panel (moved under `parent` when one is given and it is elsewhere), else a new one.
    BasePanel* GetOrCreatePanel(const std::string& panelTemplateName, const std::string& panelName,
                                pf::Transform* parent = nullptr);
    BasePanel* CreatePanel(const std::string& panelTemplateName, const std::string& panelName,
                           pf::Transform* parent = nullptr);
    // Drops the entry at once and destroys the panel's object at the end of the frame.
    void DestroyPanel(const std::string& panelName);

    // --- visibility and order; an unknown name logs the not-found warning ---
    void ShowPanel(const std::string& panelName);
    void HidePanel(const std::string& panelName);
    void TogglePanel(const std::string& panelName);
    void SetPanelVisible(const std::string& panelName, bool isVisible);
    void SetPanelSortingOrder(const std::string& panelName, int index);
    void BringPanelToFront(const std::string& panelName);
    void SendPanelToBack(const std::string& panelName);

    // --- registration, called by panels ---
    void RegisterPanel(BasePanel* panel);
    void UnregisterPanel(BasePanel* panel);

    // --- roots, made on the first frame when missing ---
    void InitUIRoot_Global();
    void InitUIRoot_Scene();
    void InitUIRoot_Toast();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void InitializePanelTemplates();
    // The registered panel, or none; entries whose panel is gone count as absent.
    BasePanel* Registered(const std::string& panelName) const;
    // Moves a found panel under `parent` when one is given and the panel sits elsewhere.
    static void Reparent(BasePanel& panel, pf::Transform* parent);
    // The panel's transform, when it is a layout rectangle with a parent (what ordering acts on).
    pf::Transform* OrderableTransform(const std::string& panelName) const;

    static pf::Handle<UIManager> _instance;

    std::unordered_map<std::string, pf::Handle<BasePanel>> panels;
    std::unordered_map<std::string, pf::TemplateRef> panelTemplatesDict;
};

}  // namespace deepline
