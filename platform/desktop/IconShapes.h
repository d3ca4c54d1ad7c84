#pragma once

namespace Fenwold::IconShapes {

// GLSL: the interface's icons as distances (negative inside) in the icon's own units, its
// square spanning −1 to 1 with y up. Icon(id, p) is the painter's entry point; its ids are
// SpritePicture::Icon's values.
inline constexpr const char* Source = R"(
float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRound(vec2 p, vec2 b, float r) { return sdBox(p, b - r) - r; }
float sdSeg(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
vec2 rot(vec2 p, float a) {
    float c = cos(a), s = sin(a);
    return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}
float sdTri(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float dot2(vec2 v) { return dot(v, v); }
float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float sdStar5(vec2 p, float r) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = 0.4 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdPerson(vec2 p) {
    float head = length(p - vec2(0.0, 0.42)) - 0.3;
    float body = max(length(p - vec2(0.0, -0.62)) - 0.62, -p.y - 0.78);
    return min(head, body);
}
float Icon(int id, vec2 p) {
    if (id == 1) { // heart
        return sdHeart(p * 1.25 + vec2(0.0, 0.7)) / 1.25;
    } else if (id == 2) { // shield
        float lens = max(length(p - vec2(0.62, 0.42)), length(p - vec2(-0.62, 0.42))) - 1.36;
        float d = max(lens, p.y - 0.72);
        // A band inside the edge, as an embossed rim.
        return max(d, -(abs(d + 0.2) - 0.05));
    } else if (id == 3) { // sword
        vec2 q = rot(p, 0.785398);
        float blade = sdTri(q, vec2(-0.13, -0.25), vec2(0.13, -0.25), vec2(0.0, 0.98));
        blade = min(blade, sdBox(q - vec2(0.0, 0.2), vec2(0.13, 0.45)));
        float guard = sdRound(q - vec2(0.0, -0.3), vec2(0.42, 0.08), 0.05);
        float grip = sdBox(q - vec2(0.0, -0.6), vec2(0.07, 0.25));
        float pommel = length(q - vec2(0.0, -0.9)) - 0.12;
        return min(min(blade, guard), min(grip, pommel));
    } else if (id == 4) { // crosshair
        float ring = abs(length(p) - 0.6) - 0.1;
        float ticks = min(sdBox(p, vec2(0.08, 0.95)), sdBox(p, vec2(0.95, 0.08)));
        ticks = max(ticks, -(length(p) - 0.3));
        return min(min(ring, ticks), length(p) - 0.12);
    } else if (id == 5) { // gear
        float a = atan(p.y, p.x);
        float teeth = smoothstep(-0.25, 0.25, cos(a * 8.0));
        float d = length(p) - (0.66 + 0.24 * teeth);
        return max(d * 0.8, -(length(p) - 0.3));
    } else if (id == 6) { // cards
        float back = sdRound(rot(p - vec2(-0.22, 0.05), 0.25), vec2(0.42, 0.6), 0.1);
        float front = sdRound(rot(p - vec2(0.2, -0.05), -0.18), vec2(0.42, 0.6), 0.1);
        float gap = abs(front) - 0.07;
        return min(max(back, -gap), front);
    } else if (id == 7) { // flame
        vec2 q = p - vec2(0.0, -0.3);
        float bulb = length(q) - 0.58;
        float tip = sdTri(p, vec2(-0.52, -0.2), vec2(0.52, -0.2), vec2(0.08, 1.0));
        float outer = min(bulb, tip);
        float inner = min(length(p - vec2(0.0, -0.45)) - 0.28, sdTri(p, vec2(-0.26, -0.4), vec2(0.26, -0.4), vec2(0.05, 0.25)));
        return max(outer, -inner);
    } else if (id == 8) { // person
        return sdPerson(p * 1.1) / 1.1;
    } else if (id == 9) { // companion
        float person = sdPerson((p - vec2(-0.18, -0.05)) * 1.3) / 1.3;
        vec2 c = p - vec2(0.55, 0.5);
        float plus = min(sdBox(c, vec2(0.32, 0.11)), sdBox(c, vec2(0.11, 0.32)));
        return min(max(person, -(min(sdBox(c, vec2(0.44, 0.23)), sdBox(c, vec2(0.23, 0.44))))), plus);
    } else if (id == 10) { // speaker
        float box = sdBox(p - vec2(-0.62, 0.0), vec2(0.16, 0.26));
        float cone = sdTri(p, vec2(-0.5, -0.26), vec2(-0.5, 0.26), vec2(-0.05, 0.0));
        cone = min(cone, sdTri(p, vec2(-0.5, 0.26), vec2(0.0, 0.65), vec2(0.0, -0.65)));
        cone = max(cone, p.x);
        cone = max(cone, -p.x - 0.62);
        vec2 q = p - vec2(0.05, 0.0);
        float arcs = min(abs(length(q) - 0.42), abs(length(q) - 0.72)) - 0.09;
        arcs = max(arcs, -(q.x - abs(q.y) * 0.9));
        arcs = max(arcs, 0.12 - q.x);
        return min(min(box, cone), arcs);
    } else if (id == 11) { // vibrate
        float phone = abs(sdRound(p, vec2(0.32, 0.62), 0.12)) - 0.07;
        float screen = sdBox(p - vec2(0.0, 0.0), vec2(0.18, 0.42));
        vec2 q = vec2(abs(p.x) - 0.68, p.y);
        float zig = abs(q.x - 0.08 * sign(sin(q.y * 9.0)) * min(1.0, abs(sin(q.y * 9.0)) * 3.0)) - 0.06;
        zig = max(zig, abs(q.y) - 0.5);
        return min(min(phone, screen), zig);
    } else if (id == 12) { // tower
        float body = sdBox(p - vec2(0.0, -0.2), vec2(0.42, 0.72));
        float top = sdBox(p - vec2(0.0, 0.58), vec2(0.56, 0.14));
        float merlons = max(sdBox(p - vec2(0.0, 0.8), vec2(0.56, 0.12)), -(abs(mod(p.x + 0.56, 0.375) - 0.1875) - 0.07));
        float door = length(p - vec2(0.0, -0.55)) - 0.2;
        door = min(door, sdBox(p - vec2(0.0, -0.75), vec2(0.2, 0.2)));
        float window = sdBox(p - vec2(0.0, 0.15), vec2(0.07, 0.14));
        return max(min(min(body, top), merlons), -min(door, window));
    } else if (id == 13) { // tree
        float crown = min(min(length(p - vec2(0.0, 0.35)) - 0.5, length(p - vec2(-0.35, 0.05)) - 0.38),
                          length(p - vec2(0.35, 0.05)) - 0.38);
        float trunk = sdBox(p - vec2(0.0, -0.55), vec2(0.12, 0.4));
        return min(crown, trunk);
    } else if (id == 14) { // dunes and sun
        float sun = length(p - vec2(0.38, 0.45)) - 0.3;
        float dune = max(length(p - vec2(-0.25, -1.35)) - 1.1, p.y + 0.85);
        dune = min(dune, max(length(p - vec2(0.5, -1.5)) - 1.05, p.y + 0.85));
        return min(sun, dune);
    } else if (id == 15) { // snowy peak
        float hill = sdTri(p, vec2(-0.95, -0.7), vec2(0.95, -0.7), vec2(0.0, 0.85));
        float snow = sdTri(p, vec2(-0.33, 0.3), vec2(0.33, 0.3), vec2(0.0, 0.85));
        float cut = max(abs(p.y - 0.22) - 0.06, -snow);
        return max(hill, -max(cut, hill - 0.0 + 0.0));
    } else if (id == 16) { // castle
        float wall = sdBox(p - vec2(0.0, -0.35), vec2(0.85, 0.45));
        float keep = sdBox(p - vec2(0.0, 0.2), vec2(0.35, 0.5));
        float merl = max(sdBox(p - vec2(0.0, 0.78), vec2(0.35, 0.12)), -(abs(mod(p.x + 0.35, 0.233) - 0.1167) - 0.045));
        float side = max(sdBox(vec2(abs(p.x) - 0.65, p.y - 0.2), vec2(0.2, 0.12)), -(abs(abs(p.x) - 0.65) - 0.06));
        float gate = min(length(p - vec2(0.0, -0.5)) - 0.22, sdBox(p - vec2(0.0, -0.68), vec2(0.22, 0.18)));
        return max(min(min(wall, keep), min(merl, side)), -gate);
    } else if (id == 17) { // crown
        float band = sdBox(p - vec2(0.0, -0.5), vec2(0.75, 0.18));
        float points = sdTri(p, vec2(-0.75, -0.35), vec2(0.75, -0.35), vec2(0.0, 0.55));
        points = min(points, sdTri(p, vec2(-0.8, -0.35), vec2(-0.15, -0.35), vec2(-0.75, 0.6)));
        points = min(points, sdTri(p, vec2(0.15, -0.35), vec2(0.8, -0.35), vec2(0.75, 0.6)));
        float gems = min(min(length(p - vec2(0.0, 0.62)) - 0.12, length(p - vec2(-0.75, 0.66)) - 0.12),
                         length(p - vec2(0.75, 0.66)) - 0.12);
        return min(min(band, points), gems);
    } else if (id == 18) { // flag
        float pole = sdBox(p - vec2(-0.55, 0.0), vec2(0.07, 0.9));
        float cloth = sdTri(p, vec2(-0.5, 0.85), vec2(-0.5, 0.05), vec2(0.75, 0.45));
        return min(pole, cloth);
    } else if (id == 19) { // hand pointing up
        float finger = sdSeg(p, vec2(-0.12, -0.1), vec2(-0.12, 0.72), 0.17);
        float palm = sdRound(p - vec2(0.08, -0.45), vec2(0.42, 0.38), 0.18);
        float knuckles = sdSeg(p, vec2(0.12, -0.1), vec2(0.42, -0.1), 0.15);
        float thumb = sdSeg(p, vec2(-0.3, -0.35), vec2(-0.55, -0.05), 0.13);
        float wrist = sdBox(p - vec2(0.1, -0.92), vec2(0.3, 0.12));
        return min(min(min(finger, palm), min(knuckles, thumb)), wrist);
    } else if (id == 20) { // army: three persons
        float front = sdPerson((p - vec2(0.0, -0.15)) * 1.5) / 1.5;
        float left = sdPerson((p - vec2(-0.52, 0.05)) * 1.7) / 1.7;
        float right = sdPerson((p - vec2(0.52, 0.05)) * 1.7) / 1.7;
        float gap = front - 0.08;
        return min(front, max(min(left, right), -gap));
    } else if (id == 21) { // rotate: a circular arrow
        float a = atan(p.y, p.x);
        float ring = max(abs(length(p) - 0.58) - 0.13, -max(-p.y, p.x - 0.0) + 0.0);
        ring = abs(length(p) - 0.58) - 0.13;
        ring = max(ring, -(max(p.x - 0.05, -p.y + 0.05)));
        float head = sdTri(p, vec2(0.05, 0.3), vec2(0.05, 0.98), vec2(-0.38, 0.64));
        return min(ring, head) + 0.0 * a;
    } else if (id == 22) { // star
        return sdStar5(vec2(p.x, p.y + 0.08), 0.9);
    } else if (id == 23) { // lock
        float body = sdRound(p - vec2(0.0, -0.3), vec2(0.6, 0.5), 0.1);
        float shackle = max(abs(length(p - vec2(0.0, 0.2)) - 0.38) - 0.1, -(p.y - 0.2));
        shackle = min(shackle, max(abs(abs(p.x) - 0.38) - 0.1, abs(p.y - 0.15) - 0.12));
        float hole = min(length(p - vec2(0.0, -0.22)) - 0.12, sdBox(p - vec2(0.0, -0.42), vec2(0.05, 0.18)));
        return max(min(body, shackle), -hole);
    } else if (id == 24) { // cannon
        vec2 q = rot(p - vec2(0.0, 0.0), -0.5);
        float barrel = sdRound(q - vec2(0.15, 0.15), vec2(0.62, 0.17), 0.08);
        float wheel = length(p - vec2(-0.2, -0.45)) - 0.33;
        float hub = length(p - vec2(-0.2, -0.45)) - 0.1;
        float ball = length(p - vec2(0.72, -0.62)) - 0.17;
        return min(min(barrel, max(wheel, -hub)), ball);
    }
    return 1e6;
}
)";

} // namespace Fenwold::IconShapes
