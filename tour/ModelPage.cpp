// Model: a GModel read from a model file of our own, in LayerSpare1 made a perspective layer with a
// depth test while this page is shown. The model is placed by the vertex shader (its position
// and orientation), and the scene shader, with its "lighting" switch on, lights it by its face
// normals.
#include <filesystem>

#include <glm/gtc/quaternion.hpp>

#include "Pages.h"
#include "TourPage.h"
#include "app/Game.h"
#include "render/DrawLayer.h"
#include "render/GHandler.h"
#include "render/GModel.h"

namespace {

const DrawLayer modelLayer = LayerSpare1;

class ModelPage : public TourPage {
public:
    ModelPage() : TourPage("Model: Gem.model turning in a perspective layer") {
        const std::string file = tourFiles + "Gem.model";
        model = new GModel();
        // Reading goes through the data file buffer, which would create a missing file empty.
        if (!std::filesystem::exists(file))
            setCaption("Model: the model file " + file + " is missing");
        else
            model->load(file);
        if (std::filesystem::exists(file) && model->triangles.empty())
            setCaption("Model: the model file " + file + " holds no triangles");
        // In front of the eye, which looks down -z with y up.
        model->position = glm::vec3(0.0f, 0.15f, -2.6f);
        addElement(model, modelLayer, false);

        // A uniform keeps its value in its program; the renderer never sets this one.
        glUseProgram(theRenderer.sceneProgram);
        glUniform1i(glGetUniformLocation(theRenderer.sceneProgram, "lighting"), 1);
        glUseProgram(theRenderer.currentProgram);
    }

    void enter() override {
        plain = theRenderer.layers[modelLayer];
        theRenderer.layers[modelLayer].perspective = true;
        theRenderer.layers[modelLayer].depthTest = true;
        TourPage::enter();
    }

    void leave() override {
        TourPage::leave();
        theRenderer.layers[modelLayer] = plain;
    }

    void update(Game* game) override {
        // A turn in eight seconds about the gem's upright axis, its top tipped towards the eye.
        // The model is drawn turned by the inverse of its orientation.
        angle += 0.8f * game->dt;
        const glm::quat turned = glm::angleAxis(0.45f, glm::vec3(1.0f, 0.0f, 0.0f)) *
                                 glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f));
        model->orientation = glm::inverse(turned);
        TourPage::update(game);
    }

    GModel* model; // owned through LayerSpare1
    GLayer plain;  // the layer's settings before this page changed them
    float angle = 0.0f;
};

} // namespace

TourPage* makeModelPage() {
    return new ModelPage();
}
