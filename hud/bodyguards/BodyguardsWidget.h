#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class CharacterMotor;

// The bodyguard picker of the match screen: a call button opens a list of
// the player's owned bodyguards; picking one calls it beside our character
// and shows its icon with a dismiss button in place of the call button.
class BodyguardsWidget : public MonoBehaviour {
public:
    Handle<GameObject> callButton;
    Handle<Transform> scrollContent;
    // One bodyguard button: a button with an image.
    Handle<GameObject> bodyguardButtonTemplate;
    Handle<GameObject> scroll;
    // Its first child carries the current bodyguard's image.
    Handle<GameObject> currentBodyguardIcon;

    static void DeclareMessages(MessageTable& t);
    void Start() override;

    // ---- bound to the widget's controls ----
    void OnClickMe();
    void CloseWidget();
    void DestroyCurrentBodyguard();

    // One button per owned bodyguard of the catalogue, in its order.
    void BuildButtons();
    void SelectBodyguard(const std::string& id);

    // The buttons built at start, with the item id each calls.
    const std::vector<std::pair<Handle<GameObject>, std::string>>& buttons() const {
        return buttons_;
    }

private:
    static CharacterMotor* Ours();
    std::vector<std::pair<Handle<GameObject>, std::string>> buttons_;
};

}  // namespace sk
