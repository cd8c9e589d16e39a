/*
 * Maps panel names to live panels and instances missing ones from templates. A request is first
 * looked up in `panels`; on a miss CreatePanel finds the template, instances it under a root and
 * files the panel under the requested name. The show, hide and ordering calls go through the same
 * lookup and never create anything. Entries and roots are handles that read as none once their
 * object is gone, so code here tests each lookup before using it. The template index is built on
 * the first frame, or earlier by CreatePanel if it is still empty.
 */
#include "Script/UI/UIManager.h"

#include "Script/UI/BasePanel.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/ui/layout_rect.h"

namespace deepline {

namespace {

void WarnPanelNotFound(const std::string& panelName) { pf::LogWarning("Panel '" + panelName + "' not found!"); }

// A new top-level object of the active scene, its transform kept as a root.
void MakeRoot(UIRoot& root, const char* name, bool persistent) {
    // A live root is kept, so calling an InitUIRoot function again makes no second one; a root
    // whose object is gone reads as null and gets a new object.
    if (root) return;
    pf::SceneObject* object = pf::Engine::Current().CreateObject(name);
    if (persistent) object->MarkPersistent();
    root = &object->GetTransform();
}

}  // namespace

// --- roots ---

UIRoot& UIRoot::operator=(pf::Transform* root) {
    // The handle is to the scene object, and the transform is fetched from it again on each read.
    // Assigning null clears the root.
    object_ = root ? &root->Owner() : nullptr;
    return *this;
}

UIRoot::operator pf::Transform*() const {
    pf::SceneObject* object = object_.Get();
    return object ? &object->GetTransform() : nullptr;
}

pf::Handle<UIManager> UIManager::_instance;
UIRoot UIManager::UIRoot_Global;
UIRoot UIManager::UIRoot_Scene;
UIRoot UIManager::UIRoot_Toast;

void UIManager::InitUIRoot_Global() { MakeRoot(UIRoot_Global, "UIRoot_Global", true); }
void UIManager::InitUIRoot_Scene() { MakeRoot(UIRoot_Scene, "UIRoot_Scene", false); }
void UIManager::InitUIRoot_Toast() { MakeRoot(UIRoot_Toast, "UIRoot_Toast", true); }

// --- the single instance ---

UIManager* UIManager::Instance() {
    if (UIManager* live = _instance.Get()) return live;
    pf::Engine& engine = pf::Engine::Current();
    if (UIManager* found = engine.FindObjectOfType<UIManager>()) {
        _instance = found;
        return found;
    }
    // The result is read back from _instance, which OnCreate sets, so this relies on the new
    // manager's OnCreate having run by the time AddBehaviour returns.
    engine.CreateObject("UIManager")->AddBehaviour<UIManager>();
    return _instance.Get();
}

bool UIManager::HasInstance() { return _instance.Get() != nullptr; }

void UIManager::OnCreate() {
    UIManager* live = _instance.Get();
    if (live && live != this) {
        // A second manager takes its whole scene object with it. The return must follow, or
        // _instance would be pointed at the destroyed manager.
        pf::Engine::Current().DestroyNow(&Owner());
        return;
    }
    // Also when a panel's registration found this manager by search before its creation ran:
    // the manager must outlive the scene either way.
    _instance = this;
    Owner().MarkPersistent();
}

void UIManager::OnFirstFrame() {
    // This may be the second build, if a panel was created before the first frame. The index is
    // cleared first, so a rebuild does not report each template as its own duplicate.
    InitializePanelTemplates();
    InitUIRoot_Global();
    InitUIRoot_Scene();
    InitUIRoot_Toast();
}

// --- templates ---

void UIManager::InitializePanelTemplates() {
    panelTemplatesDict.clear();
    for (const pf::TemplateRef& panelTemplate : panelTemplates) {
        if (!panelTemplate) continue;
        const std::string& name = panelTemplate->root.name;
        // try_emplace leaves an existing entry alone, so of two templates with one name the first
        // in the list is used and the later one is only logged.
        if (!panelTemplatesDict.try_emplace(name, panelTemplate).second)
            pf::LogWarning("Duplicate panel template name found: " + name);
    }
}

// --- lookup and creation ---

BasePanel* UIManager::Registered(const std::string& panelName) const {
    auto it = panels.find(panelName);
    return it == panels.end() ? nullptr : it->second.Get();
}

bool UIManager::TryGetPanel(const std::string& panelName, BasePanel*& panel) const {
    panel = Registered(panelName);
    return panel != nullptr;
}

BasePanel* UIManager::GetPanel(const std::string& panelName) const {
    BasePanel* panel = Registered(panelName);
    if (!panel) WarnPanelNotFound(panelName);
    return panel;
}

void UIManager::Reparent(BasePanel& panel, pf::Transform* parent) {
    pf::Transform& transform = panel.GetTransform();
    // A null parent means "leave the panel where it is", not "move it to the top level".
    if (parent && transform.Parent() != parent) transform.SetParent(parent, false);
}

BasePanel* UIManager::GetOrCreatePanel(const std::string& panelTemplateName, const std::string& panelName,
                                       pf::Transform* parent) {
    if (BasePanel* panel = Registered(panelName)) {
        Reparent(*panel, parent);
        return panel;
    }
    return CreatePanel(panelTemplateName, panelName, parent);
}

BasePanel* UIManager::CreatePanel(const std::string& panelTemplateName, const std::string& panelName,
                                  pf::Transform* parent) {
    if (panelTemplatesDict.empty()) InitializePanelTemplates();
    // Repeated here for callers that skip GetOrCreatePanel. A live panel with this name is
    // returned even if it came from another template, so the result is not necessarily new.
    if (BasePanel* panel = Registered(panelName)) {
        Reparent(*panel, parent);
        return panel;
    }
    if (panelName.empty()) {
        pf::LogWarning("Panel name is null or empty!");
        return nullptr;
    }
    auto found = panelTemplatesDict.find(panelTemplateName);
    if (found == panelTemplatesDict.end()) {
        pf::LogWarning("Panel template '" + panelTemplateName + "' not found!");
        return nullptr;
    }

    pf::Transform* under = parent;
    if (!under) under = UIRoot_Global;
    // The roots are made in OnFirstFrame; before that the manager's own transform takes the panel.
    if (!under) under = &GetTransform();
    pf::Engine& engine = pf::Engine::Current();
    // None when the instance destroyed itself while it was being created (a second single-instance
    // manager on its root does): no panel came of it either.
    pf::SceneObject* instance = engine.Instantiate(*found->second, under);
    BasePanel* panel = instance ? instance->GetBehaviour<BasePanel>() : nullptr;
    if (!panel) {
        pf::LogWarning("Panel template '" + panelTemplateName + "' does not have a BasePanel component!");
        engine.Destroy(instance);
        return nullptr;
    }
    // The panel may have registered itself under the instance's own name while being created.
    // Asked for template "ShopPanel" as "Shop", it could sit under "ShopPanel"; that entry goes
    // first, because UnregisterPanel looks it up by the object's current name and would miss it
    // after the rename.
    if (instance->Name() != panelName) {
        // Only this panel's own entry: another live panel may already hold the instance's name.
        UnregisterPanel(panel);
        instance->SetName(panelName);
    }
    // Assigned rather than inserted, since an entry whose panel is gone may still hold this name
    // and has to be replaced.
    panels[panelName] = panel;
    return panel;
}

void UIManager::DestroyPanel(const std::string& panelName) {
    auto it = panels.find(panelName);
    if (it == panels.end()) return;
    BasePanel* panel = it->second.Get();
    // Erased before the object goes, so a request for the same name later in this frame makes a
    // new panel instead of returning the dying one. The pointer is read first because erasing
    // invalidates `it`.
    panels.erase(it);
    if (panel) pf::Engine::Current().Destroy(&panel->Owner());
}

// --- visibility and order ---

void UIManager::ShowPanel(const std::string& panelName) {
    if (BasePanel* panel = GetPanel(panelName)) panel->Open();
}

void UIManager::HidePanel(const std::string& panelName) {
    if (BasePanel* panel = GetPanel(panelName)) panel->Close();
}

void UIManager::TogglePanel(const std::string& panelName) {
    if (BasePanel* panel = GetPanel(panelName)) panel->Toggle();
}

void UIManager::SetPanelVisible(const std::string& panelName, bool isVisible) {
    if (isVisible)
        ShowPanel(panelName);
    else
        HidePanel(panelName);
}

pf::Transform* UIManager::OrderableTransform(const std::string& panelName) const {
    BasePanel* panel = GetPanel(panelName);
    // An unknown name has been logged by GetPanel; a panel without a layout rectangle or a parent
    // is skipped silently.
    if (!panel || !panel->Owner().GetBehaviour<pf::LayoutRect>()) return nullptr;
    pf::Transform& transform = panel->GetTransform();
    return transform.Parent() ? &transform : nullptr;
}

void UIManager::SetPanelSortingOrder(const std::string& panelName, int index) {
    if (pf::Transform* transform = OrderableTransform(panelName)) transform->SetSiblingIndex(index);
}

void UIManager::BringPanelToFront(const std::string& panelName) {
    if (pf::Transform* transform = OrderableTransform(panelName)) transform->SetAsLastSibling();
}

void UIManager::SendPanelToBack(const std::string& panelName) {
    if (pf::Transform* transform = OrderableTransform(panelName)) transform->SetAsFirstSibling();
}

// --- registration ---

void UIManager::RegisterPanel(BasePanel* panel) {
    if (!panel) return;
    const std::string& name = panel->Owner().Name();
    // A live holder of the name keeps it, and the newcomer cannot be reached by that name. An
    // entry whose panel is gone does not count and is overwritten below.
    if (Registered(name)) {
        pf::LogWarning("Panel '" + name + "' is already registered!");
        return;
    }
    panels[name] = panel;
}

void UIManager::UnregisterPanel(BasePanel* panel) {
    if (!panel) return;
    auto it = panels.find(panel->Owner().Name());
    if (it != panels.end() && it->second == pf::Handle<BasePanel>(panel)) panels.erase(it);
}

}  // namespace deepline
