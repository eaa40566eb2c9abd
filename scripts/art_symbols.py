"""What the scripts that write placeholder art share: a clip's catalogue entry and the writing of a
catalogue file (see assets/art/README.md)."""
import json


def clip_entry(lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    entry = {"kind": "clip", "look": lk, "frames": frames}
    if labels:
        entry["labels"] = labels
    if actions:
        entry["actions"] = {str(k): v for k, v in sorted(actions.items())}
    if children:
        entry["children"] = children
    if frame_looks:
        entry["frameLooks"] = {str(k): v for k, v in sorted(frame_looks.items())}
    return entry


def write_catalogue(path, symbols):
    with open(path, "w") as f:
        json.dump({"symbols": symbols}, f, indent=1, sort_keys=True)
        f.write("\n")


def look(shape="roundRect", w=100, h=60, fill="#ffffff", caption=None, size=22, color="#402810", line="#603010",
         anchor=None):
    """A placeholder look; a caption only when given, no outline when line is None."""
    out = {"shape": shape, "width": w, "height": h, "fill": fill}
    if line:
        out["line"] = line
    if caption is not None:
        out.update({"caption": caption, "captionColor": color, "captionSize": size})
    if anchor:
        out["anchor"] = anchor
    return out


def child(symbol, name, x=0, y=0, **extra):
    """A named child made from a symbol, with any further placement members (frames, keys, alpha…)."""
    out = {"symbol": symbol, "name": name, "x": x, "y": y}
    out.update(extra)
    return out


def text(name, x, y, w, h, size=22, color="#402810", align="center", value=""):
    """A single-line text field child."""
    return {"text": {"width": w, "height": h, "size": size, "color": color, "align": align, "multiline": False,
                     "value": value}, "name": name, "x": x, "y": y}
